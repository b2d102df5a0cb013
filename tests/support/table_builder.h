#pragma once

#include "models/table.h"

#include <QList>
#include <QString>
#include <QStringList>

// Grammar tables for tests, written as rows of texts:
//     const Table table = TableBuilder::tableOf({"Person", "Present"}, {{"ich", "bin"}, {"du", "bist"}});
// Each text becomes a cell as a lesson file's plain-text cell would (TableCell::fromString).
namespace TableBuilder {
Table tableOf(const QStringList& columns, const QList<QStringList>& rows,
              const QString& title = QStringLiteral("T"));
} // namespace TableBuilder
