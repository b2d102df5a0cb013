#pragma once

#include "io/json.h"
#include "models/parse_error.h"
#include "models/table_cell.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A grammar table: a title (may hold HTML), column headings, rows of cells in column order
// and optional free lines shown under it.
struct Table {
    QString title;
    QStringList columns;
    QList<QList<TableCell>> data;
    std::optional<QStringList> strings;

    // Throws ParseError; "data" is required and must be a list of lists. A cell that is not
    // an object is taken as its text form ("7", "null", ...) and read with TableCell::fromString.
    static Table fromJson(const Json& object);
    Json toJson() const;

    // Title, columns and rows are replaced; strings are carried over.
    Table copyWith(QString newTitle, QStringList newColumns, QList<QList<TableCell>> newData) const;
};
