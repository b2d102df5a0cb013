/*
 * Builds a Table with the given title and column headers, turning each row's texts into cells in
 * order through TableCell::fromString.
 */
#include "support/table_builder.h"

Table TableBuilder::tableOf(const QStringList& columns, const QList<QStringList>& rows, const QString& title)
{
    Table table;
    table.title = title;
    table.columns = columns;
    for (const QStringList& row : rows) {
        QList<TableCell> cells;
        for (const QString& content : row)
            cells.append(TableCell::fromString(content));
        table.data.append(cells);
    }
    return table;
}
