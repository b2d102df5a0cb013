#pragma once

#include "models/table_with_lesson.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

struct Lesson;

// The tables of every lesson's table collection, for the all-tables screen: built once, in the
// order of the lessons and of each collection, then filtered by a search text as often as the
// learner types. The tables shown inside a lesson's text (its "tables" list) are not included.
//
// A table matches when its title, as stored (markup included) and lowered to small letters,
// contains the search text lowered to small letters; an empty search text matches every table.
class TableCatalogue {
public:
    TableCatalogue() = default;
    explicit TableCatalogue(const QList<std::shared_ptr<Lesson>>& lessons);

    const QList<TableWithLesson>& entries() const { return entries_; }
    // Positions in entries() of the tables that match, in order.
    QList<qsizetype> search(const QString& text) const;

private:
    QList<TableWithLesson> entries_;
    QStringList loweredTitles_; // searched on every key stroke, so lowered once
};
