#pragma once

#include "models/remote_lesson.h"

#include <QListView>
#include <QMap>
#include <QPointer>

class RemoteLessonCard;
class RemoteLessonListModel;

// The lesson server's public items as a scrolling list of RemoteLessonCards. Only the rows in
// sight (and one beyond each edge) carry a card widget; rows scrolled away give theirs back. So
// a list of hundreds of items costs the widgets of a screenful, while every card on screen has
// real buttons and links that the keyboard and screen readers reach. Tab walks from card to card
// in list order and scrolls the focused card into view.
class RemoteLessonListView : public QListView {
    Q_OBJECT

public:
    // Space around each card inside its row.
    static constexpr int kHorizontalMargin = 8;
    static constexpr int kVerticalMargin = 4;

    explicit RemoteLessonListView(QWidget* parent = nullptr);

    void setLessonModel(RemoteLessonListModel* model);
    RemoteLessonListModel* lessonModel() const { return model_; }
    // The card shown for a row, or null while the row is out of sight.
    RemoteLessonCard* cardAt(int row) const;
    // The rows that carry a card now, in order.
    QList<int> rowsWithCards() const { return cards_.keys(); }
    // How tall a row is at the current width.
    int rowHeight(int row) const;

    void reset() override;

Q_SIGNALS:
    void installRequested(const RemoteLesson& item);

protected:
    void doItemsLayout() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void syncCards();
    void addCard(int row);
    void chainTabOrder();
    void followFocus(QWidget* focused);

    RemoteLessonListModel* model_ = nullptr;
    // The card of each row in sight (QMap keeps the rows in order).
    QMap<int, QPointer<RemoteLessonCard>> cards_;
    // An invisible card that measures the rows' heights.
    RemoteLessonCard* measure_;
    mutable QHash<int, QPair<int, int>> heights_;  // row -> (width, height)
};
