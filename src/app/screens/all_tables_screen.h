#pragma once

#include "services/table_catalogue.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class TableListModel;
class TableListView;

// The tables of every lesson's table collection, with a search field that filters them by title
// as the learner types. A card opens the tables shown, to page through them from the one tapped;
// its play button starts a drill credited to the lesson that holds the table.
class AllTablesScreen : public QWidget {
    Q_OBJECT

public:
    explicit AllTablesScreen(QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    TableListView* list() const { return list_; }
    QLabel* emptyText() const { return emptyText_; }
    // The positions in the catalogue of the tables shown, in order.
    const QList<qsizetype>& shown() const { return shown_; }
    const TableCatalogue& catalogue() const { return catalogue_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filter(const QString& text);
    void openTable(int shownIndex);
    void startDrill(int shownIndex);

    TableCatalogue catalogue_;
    QList<qsizetype> shown_;
    QLineEdit* search_ = nullptr;
    TableListModel* model_ = nullptr;
    TableListView* list_ = nullptr;
    QLabel* emptyText_ = nullptr;
    bool shownBefore_ = false;
};
