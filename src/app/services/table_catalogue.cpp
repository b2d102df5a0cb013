/*
 * Flattens the lessons' table collections into one list paired with their lesson, keeping each
 * lowered title at the same index, so search() can return positions into entries().
 */
#include "services/table_catalogue.h"

#include "models/lesson.h"

TableCatalogue::TableCatalogue(const QList<std::shared_ptr<Lesson>>& lessons)
{
    for (const std::shared_ptr<Lesson>& lesson : lessons) {
        // Lessons without a table collection add nothing.
        if (!lesson->tableCollection)
            continue;
        for (const Table& table : *lesson->tableCollection) {
            entries_.append(TableWithLesson{table, lesson});
            loweredTitles_.append(table.title.toLower());
        }
    }
}

QList<qsizetype> TableCatalogue::search(const QString& text) const
{
    const QString needle = text.toLower();
    QList<qsizetype> found;
    found.reserve(entries_.size());
    for (qsizetype index = 0; index < entries_.size(); ++index) {
        if (needle.isEmpty() || loweredTitles_.at(index).contains(needle))
            found.append(index);
    }
    return found;
}
