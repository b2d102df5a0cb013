#pragma once

#include "models/table.h"

#include <QFrame>

class RichTextView;
class TableGrid;

// A grammar table as a card: its title, then a header row and the data rows, scrolling sideways
// when wider than the card. Rows shorter than the columns are filled with empty cells and longer
// ones are cut. Title, headings and cells are lesson HTML shown by RichTextView; speech and sound
// in them are reported through the two signals. A word in the title speaks as it is shown, one
// in a heading or cell speaks its "word" attribute.
//
// Every cell is a widget of its own, which costs a fraction of a millisecond. A long table is
// therefore built in batches: the first rows at once, so that the table shows at once, and the
// others one batch per turn of the event loop, so that the window keeps answering meanwhile.
class TableView : public QFrame {
    Q_OBJECT

public:
    explicit TableView(const Table& table, QWidget* parent = nullptr);

    // The rows as shown: every row exactly as long as the columns.
    static QList<QList<TableCell>> normalizedRows(const Table& table);

    // About this many cells make one batch; the first kBatchesAtOnce batches are built at once.
    static constexpr int kCellsPerBatch = 600;
    static constexpr int kBatchesAtOnce = 1;

    TableGrid* grid() const { return grid_; }
    // Every row has its cells in the grid.
    bool isComplete() const { return rows_.isEmpty(); }

Q_SIGNALS:
    void ttsActivated(const QString& text);
    void mp3Activated(const QString& source);
    // The cells of `count` rows from `first` on have been placed in the grid.
    void rowsAdded(int first, int count);

private:
    void buildRows(int count);
    void placePendingRows();
    void buildRemainingRows();
    int rowsPerBatch() const;
    void forward(QWidget* richText);

    TableGrid* grid_;
    QList<QList<TableCell>> rows_; // the rows to show, kept until all are placed
    int builtRows_ = 0;
    int placedRows_ = 0;
    QList<RichTextView*> pending_; // built, not placed yet, in row order
};
