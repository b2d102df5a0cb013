#pragma once

#include "models/table.h"

#include <QAbstractTableModel>

// The grid of a table being edited: the first row holds the column headings, the others the
// cells. It opens a table as stored: the column count is the length of the first row (0 without
// rows) and the headings are filled up to it with empty ones (surplus headings stay, unseen).
// Rows of another length stay as they are, shown padded or cut to the column count, until the
// grid is resized, which pads or cuts every row. Typing into a cell beyond the end of a short
// row pads that row up to it.
class TableEditorModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TableEditorModel(QObject* parent = nullptr);

    // An empty table (no rows) opens as a new one when asked: 3 × 3 empty cells, headings
    // "Column 1" to "Column 3".
    void openTable(const Table& table, bool isNew);

    int dataRowCount() const { return static_cast<int>(rows_.size()); }
    int tableColumnCount() const { return columns_; }
    const QStringList& headings() const { return headings_; }
    const QList<QList<TableCell>>& rows() const { return rows_; }
    // True while some row is longer or shorter than the column count.
    bool isRagged() const;

    // The rows stepper: rows and columns become count × columns, cells kept where they were.
    void setDataRowCount(int count);
    void addColumn();
    void removeLastColumn();
    void removeDataRow(int row);

    // Headings trimmed, the empty ones left out; the cells as they are.
    QStringList savedHeadings() const;

    // The model row of data row `row` and back; model row 0 holds the headings.
    static int modelRowOf(int dataRow) { return dataRow + 1; }
    static int dataRowOf(int modelRow) { return modelRow - 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // Rows or columns were added or removed.
    void shapeChanged();

private:
    QString columnLabel(int column) const;
    void resize(int rowCount, int columnCount);

    QStringList headings_;
    QList<QList<TableCell>> rows_;
    int columns_ = 0;
};
