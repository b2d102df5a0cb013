/*
 * Serves a table being edited to Qt views as a flat grid, with the headings as model row 0 and the
 * data rows after it; modelRowOf and dataRowOf convert between the two numberings. It keeps the
 * headings, the rows of cells and a separate column count, so rows may be longer or shorter than
 * that count. Changes of shape reset the whole model and then emit shapeChanged, except
 * removeDataRow, which removes a single model row. setData writes headings or cells, padding short
 * rows and headings as needed.
 */
#include "widgets/table_editor_model.h"

#include "app_theme.h"

#include <QFont>
#include <algorithm>

namespace {
// Positions are 1-based, as in "Column 1".
QString numberedColumn(int position) { return QStringLiteral("Column %1").arg(position); }

TableCell cellWith(const QString& content)
{
    // The cell's flag is set when its text contains "<tts" in any letter case.
    return TableCell{content, content.toLower().contains(QStringLiteral("<tts"))};
}
}  // namespace

TableEditorModel::TableEditorModel(QObject* parent) : QAbstractTableModel(parent) {}

void TableEditorModel::openTable(const Table& table, bool isNew)
{
    beginResetModel();
    if (isNew) {
        // A new table ignores the given table and starts as 3 × 3 empty cells.
        columns_ = 3;
        rows_ = QList<QList<TableCell>>(3, QList<TableCell>(3, TableCell{}));
        headings_ = {numberedColumn(1), numberedColumn(2), numberedColumn(3)};
    } else {
        rows_ = table.data;
        // The first row alone sets the column count; other rows keep their own lengths.
        columns_ = rows_.isEmpty() ? 0 : static_cast<int>(rows_.first().size());
        headings_ = table.columns;
        // Missing headings become empty strings, which columnLabel shows as "Col N"; surplus
        // headings are kept.
        while (headings_.size() < columns_)
            headings_.append(QString());
    }
    endResetModel();
}

bool TableEditorModel::isRagged() const
{
    return std::any_of(rows_.begin(), rows_.end(), [this](const QList<TableCell>& row) { return row.size() != columns_; });
}

void TableEditorModel::resize(int rowCount, int columnCount)
{
    beginResetModel();
    // Each row is rebuilt at the new width: value() gives empty cells where the old grid had none,
    // so growing 2 × 2 to 3 × 2 adds a row of empty cells. Only the content is carried over; each
    // cell's flag is set to false.
    QList<QList<TableCell>> resized;
    resized.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        QList<TableCell> cells;
        for (int column = 0; column < columnCount; ++column)
            cells.append(TableCell{rows_.value(row).value(column).content, false});
        resized.append(cells);
    }
    rows_ = std::move(resized);
    columns_ = columnCount;
    // Headings follow the column count: 2 headings for 4 columns gain "Column 3" and "Column 4",
    // and extra ones are dropped from the end.
    while (headings_.size() < columns_)
        headings_.append(numberedColumn(static_cast<int>(headings_.size()) + 1));
    while (headings_.size() > columns_)
        headings_.removeLast();
    endResetModel();
    Q_EMIT shapeChanged();
}

// Negative counts become 0; the column count is kept.
void TableEditorModel::setDataRowCount(int count) { resize(std::max(count, 0), columns_); }

void TableEditorModel::addColumn()
{
    beginResetModel();
    ++columns_;
    // The new heading is numbered by the new count, so going from 3 to 4 columns adds "Column 4".
    headings_.append(numberedColumn(columns_));
    for (QList<TableCell>& row : rows_)
        row.append(TableCell{});
    endResetModel();
    Q_EMIT shapeChanged();
}

void TableEditorModel::removeLastColumn()
{
    // The grid always keeps at least one column.
    if (columns_ <= 1)
        return;
    beginResetModel();
    --columns_;
    if (!headings_.isEmpty())
        headings_.removeLast();
    for (QList<TableCell>& row : rows_) {
        if (!row.isEmpty())
            row.removeLast();
    }
    endResetModel();
    Q_EMIT shapeChanged();
}

void TableEditorModel::removeDataRow(int row)
{
    if (row < 0 || row >= rows_.size())
        return;
    // Data row n is model row n + 1, since model row 0 holds the headings.
    beginRemoveRows(QModelIndex(), modelRowOf(row), modelRowOf(row));
    rows_.removeAt(row);
    endRemoveRows();
    Q_EMIT shapeChanged();
}

QStringList TableEditorModel::savedHeadings() const
{
    QStringList saved;
    for (const QString& heading : headings_) {
        // Whitespace-only headings are dropped, so the saved list can be shorter than the column
        // count.
        if (!heading.trimmed().isEmpty())
            saved.append(heading.trimmed());
    }
    return saved;
}

int TableEditorModel::rowCount(const QModelIndex& parent) const
{
    // The heading row adds one, so a table without data rows still has one model row.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size()) + 1;
}

int TableEditorModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QString TableEditorModel::columnLabel(int column) const
{
    const QString heading = headings_.value(column);
    // Empty or missing headings are labelled by their 1-based position, such as "Col 2".
    return heading.isEmpty() ? QStringLiteral("Col %1").arg(column + 1) : heading;
}

QVariant TableEditorModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool headingRow = index.row() == 0;
    // value() returns empty text for cells past the end of a short row or for missing headings.
    const QString text = headingRow ? headings_.value(index.column())
                                    : rows_.value(dataRowOf(index.row())).value(index.column()).content;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text;
    case Qt::AccessibleTextRole:
        // For data cells the model row equals the 1-based data row, so model row 1 reads as "row
        // 1".
        return headingRow ? QStringLiteral("Column %1 heading: %2").arg(index.column() + 1).arg(text)
                          : QStringLiteral("%1, row %2: %3").arg(columnLabel(index.column())).arg(index.row()).arg(text);
    case Qt::BackgroundRole:
        return headingRow ? QVariant(AppTheme::primaryContainer()) : QVariant();
    case Qt::ForegroundRole:
        return headingRow ? QVariant(AppTheme::onPrimaryContainer()) : QVariant();
    case Qt::FontRole: {
        if (!headingRow)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    default:
        return {};
    }
}

bool TableEditorModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (index.row() == 0) {
        // Headings are padded up to the edited column before the write.
        while (headings_.size() <= index.column())
            headings_.append(QString());
        headings_[index.column()] = text;
        Q_EMIT headerDataChanged(Qt::Horizontal, index.column(), index.column());
    } else {
        // A short row is padded with empty cells up to the typed column, so the write always has a
        // slot.
        QList<TableCell>& row = rows_[dataRowOf(index.row())];
        while (row.size() <= index.column())
            row.append(TableCell{});
        row[index.column()] = cellWith(text);
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

QVariant TableEditorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Horizontal)
        return columnLabel(section);
    return section == 0 ? QStringLiteral("Column") : QString::number(section);
}

Qt::ItemFlags TableEditorModel::flags(const QModelIndex& index) const
{
    // Every valid cell is editable, including the headings in row 0.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}
