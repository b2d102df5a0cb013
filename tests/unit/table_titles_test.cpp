/*
 * Tests the table catalogue, which gathers the tableCollection entries of each lesson together
 * with their lesson, and the markup stripper. lessonWithTables builds lessons whose tables carry
 * only titles. found maps the positions returned by search back to "lesson:title" strings.
 */
#include "models/lesson.h"
#include "services/markup_text.h"
#include "services/table_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::shared_ptr<Lesson> lessonWithTables(const QString& id, const QStringList& collection,
                                         const QStringList& tables = {})
{
    auto lesson = std::make_shared<Lesson>();
    lesson->lessonId = id;
    const auto tablesTitled = [](const QStringList& titles) {
        QList<Table> list;
        for (const QString& title : titles) {
            Table table;
            table.title = title;
            list.append(table);
        }
        return list;
    };
    // Assigns a list only when titles are given, so an empty argument leaves the lesson's field as
    // it was constructed.
    if (!collection.isEmpty())
        lesson->tableCollection = tablesTitled(collection);
    if (!tables.isEmpty())
        lesson->tables = tablesTitled(tables);
    return lesson;
}

std::vector<std::string> found(const TableCatalogue& catalogue, const QString& text)
{
    std::vector<std::string> titles;
    // search returns positions into entries(), not copies of the tables.
    for (const qsizetype position : catalogue.search(text)) {
        const TableWithLesson& entry = catalogue.entries().at(position);
        titles.push_back(entry.lesson->lessonId.toStdString() + ":" + entry.table.title.toStdString());
    }
    return titles;
}

// Only collection tables are catalogued, in lesson order and then collection order. Lesson b and
// the plain tables of lesson c contribute nothing.
TEST(TableCatalogueTest, CollectsTheCollectionsOfEveryLessonInOrder)
{
    const TableCatalogue catalogue({lessonWithTables("a", {"Präsens", "<b>Perfekt</b>"}),
                                    lessonWithTables("b", {}, {"In the text only"}),
                                    lessonWithTables("c", {"Futur <b>I</b>"}, {"In the text only"})});
    EXPECT_EQ(found(catalogue, QString()),
              (std::vector<std::string>{"a:Präsens", "a:<b>Perfekt</b>", "c:Futur <b>I</b>"}));
    EXPECT_EQ(catalogue.entries().at(2).lesson->lessonId, QStringLiteral("c"));
}

// Matching runs on the stored title including its markup and ignores letter case. "b>" finds both
// tagged titles. "Perfekt I" finds nothing because tags split that text. An empty search returns
// every entry.
TEST(TableCatalogueTest, SearchesTheStoredTitleIgnoringLetterCase)
{
    const TableCatalogue catalogue({lessonWithTables("a", {"Präsens", "<b>Perfekt</b>", "Futur <b>I</b>"})});
    struct Case {
        const char* search;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"PRÄSENS", {"a:Präsens"}},
        {"b>", {"a:<b>Perfekt</b>", "a:Futur <b>I</b>"}},
        {"perfekt", {"a:<b>Perfekt</b>"}},
        {"Perfekt I", {}},
        {"", {"a:Präsens", "a:<b>Perfekt</b>", "a:Futur <b>I</b>"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(catalogue, QString::fromUtf8(c.search)), c.expected) << c.search;
}

// A lone "<" with no closing bracket stays, and entities such as &amp; are left undecoded.
TEST(MarkupTextTest, RemovesEverythingFromEachOpeningBracketToTheNextClosingOne)
{
    struct Case {
        const char* html;
        const char* expected;
    };
    const Case cases[] = {
        {"<b>Verbs</b> in the present", "Verbs in the present"},
        {R"(<tts word="sein">to be</tts>: <i>sein</i>)", "to be: sein"},
        {"a < b", "a < b"},
        {"x &amp; y", "x &amp; y"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkupText::withoutTags(QString::fromUtf8(c.html)).toStdString(), c.expected) << c.html;
}
} // namespace
