#pragma once

#include <QList>
#include <QWidget>

class QGridLayout;
class RichTextView;

// The grid of a grammar table: a heading row on a light blue band, then the data rows with a
// thin line between them. Each heading and cell is a RichTextView placed by a grid layout;
// the grid only paints the band and the lines behind them. Each column is at least as wide as
// its widest heading or cell wants to be (up to RichTextView's limit, beyond which text wraps).
class TableGrid : public QWidget {
    Q_OBJECT

public:
    explicit TableGrid(QWidget* parent = nullptr);

    void addHeading(int column, RichTextView* heading);
    void addCell(int row, int column, RichTextView* cell);

    int rowCount() const; // data rows, the heading row not counted
    int columnCount() const;
    RichTextView* heading(int column) const;
    RichTextView* cell(int row, int column) const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QGridLayout* layout_;
};
