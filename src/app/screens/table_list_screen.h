#pragma once

#include "models/table.h"

#include <QList>
#include <QWidget>
#include <memory>

struct Lesson;
class QLabel;
class TableListModel;
class TableListView;

// The tables of one lesson's table collection, one card each. A card opens the table, to page
// through the collection from there; its play button starts a drill credited to the lesson.
class TableListScreen : public QWidget {
    Q_OBJECT

public:
    TableListScreen(QList<Table> tables, std::shared_ptr<Lesson> lesson, QWidget* parent = nullptr);

    TableListView* list() const { return list_; }
    QLabel* emptyText() const { return emptyText_; }

private:
    void openTable(int index);
    void startDrill(int index);

    QList<Table> tables_;
    std::shared_ptr<Lesson> lesson_;
    TableListModel* model_;
    TableListView* list_;
    QLabel* emptyText_;
};
