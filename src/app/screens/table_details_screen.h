#pragma once

#include "models/table.h"

#include <QList>
#include <QWidget>
#include <memory>

struct Lesson;
class AppBar;
class QLabel;
class QScrollArea;
class QToolButton;
class TableView;

// One table at a time out of a list, with its extra lines under it. The learner pages with the
// arrow buttons, the Left and Right keys or a horizontal swipe (a flick to the right shows the
// previous table, to the left the next one); paging wraps around at both ends. "Try it" appears
// for tables with drill material and credits the drill to the lesson the screen was opened
// with, whichever lesson the table shown comes from.
class TableDetailsScreen : public QWidget {
    Q_OBJECT

public:
    TableDetailsScreen(QList<Table> tables, int startIndex, std::shared_ptr<Lesson> lesson,
                       QWidget* parent = nullptr);

    int currentIndex() const { return index_; }
    void showNext();
    void showPrevious();

    AppBar* appBar() const { return appBar_; }
    TableView* tableView() const { return tableView_; }
    QToolButton* previousButton() const { return previous_; }
    QToolButton* tryItButton() const { return tryIt_; }
    QToolButton* nextButton() const { return next_; }
    QLabel* positionLabel() const { return position_; }

private:
    QWidget* buildBottomBar();
    QWidget* buildPage(const Table& table);
    QWidget* buildStringsCard(const QStringList& strings);
    void showTable(int index);
    void placeBottomBarAfter(QWidget* page);
    void tryIt();

    QList<Table> tables_;
    int index_ = 0;
    std::shared_ptr<Lesson> lesson_;
    AppBar* appBar_;
    QScrollArea* body_;
    TableView* tableView_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* tryIt_ = nullptr;
    QToolButton* next_ = nullptr;
    QLabel* position_ = nullptr;
};
