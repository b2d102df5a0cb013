/*
 * Shows a lesson's two table lists in two record sections on one scrolling page, with main_ and
 * collection_ as the copies they display. A delete or move in either section goes to commit(),
 * which saves both lists together and, only on success, replaces the changed copy and redraws.
 * Opening a row pushes the table details screen; when it closes, both copies are reread from the
 * lesson. refreshLists() rebuilds both sections from the copies, each title shown as plain text
 * with the table's size.
 */
#include "screens/editor/lesson_tables_editor_screen.h"

#include "widgets/editor_list_section.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

LessonTablesEditorScreen::LessonTablesEditorScreen(Lesson lesson, QString locale, QWidget* parent)
    : LessonItemsEditorScreen(std::move(lesson), std::move(locale), QStringLiteral("Edit Tables"),
                              QStringLiteral("lessonTablesEditorScreen"), parent),
      main_(TableDetailsEditorScreen::tablesOf(this->lesson(), LessonTableList::mainTables)),
      collection_(TableDetailsEditorScreen::tablesOf(this->lesson(), LessonTableList::tableCollection))
{
    QVBoxLayout* page = scrollingPage();
    addLessonHeading(page, QStringLiteral("Tables for Lesson: "));
    mainSection_ = addTableSection(LessonTableList::mainTables, QStringLiteral("Main Tables"), QStringLiteral("mainTables"),
                                   QStringLiteral("Add Main Table"));
    page->addSpacing(16);
    collectionSection_ = addTableSection(LessonTableList::tableCollection, QStringLiteral("Table Collection"),
                                         QStringLiteral("tableCollection"), QStringLiteral("Add Table to Collection"));
    // The stretch keeps both sections at the top when they are shorter than the page.
    page->addStretch(1);
    refreshLists();
}

EditorListSection* LessonTablesEditorScreen::addTableSection(LessonTableList list, const QString& title,
                                                             const QString& objectName, const QString& addTooltip)
{
    // The list is captured in the commit and open callbacks, so this one method serves both
    // sections and each change reaches the right list.
    return addRecordSection<Table>(
        scrollingPage(),
        {title, QStringLiteral("No %1 found.").arg(title.toLower()), objectName, addTooltip, QStringLiteral("Delete Table"),
         QStringLiteral("Table deleted successfully!")},
        tablesIn(list), [this, list](QList<Table> tables, const QString& message) { return commit(list, std::move(tables), message); },
        [](const Table& table) { return plainTitle(table.title); }, [this, list](int row) { openTable(list, row); }, 0);
}

QString LessonTablesEditorScreen::plainTitle(const QString& title)
{
    // The title is parsed as HTML and flattened: "<b>Past</b>   tense" becomes "Past tense", since
    // simplified() trims and folds each run of white space to one space.
    return QTextDocumentFragment::fromHtml(title).toPlainText().simplified();
}

void LessonTablesEditorScreen::refreshLists()
{
    for (LessonTableList list : {LessonTableList::mainTables, LessonTableList::tableCollection}) {
        QList<EditorListItem> items;
        for (const Table& table : tablesIn(list)) {
            // A table with 3 columns and 5 rows of data gets the subtitle "Columns: 3, Rows: 5".
            items.append({plainTitle(table.title),
                          QStringLiteral("Columns: %1, Rows: %2").arg(table.columns.size()).arg(table.data.size()),
                          QStringLiteral("grid_on"), QColor()});
        }
        section(list)->setItems(std::move(items));
    }
}

// Both lists as shown are written, the changed one replaced.
bool LessonTablesEditorScreen::commit(LessonTableList list, QList<Table> tables, const QString& message)
{
    LessonChanges changes;
    changes.tables = list == LessonTableList::mainTables ? tables : main_;
    changes.tableCollection = list == LessonTableList::tableCollection ? tables : collection_;
    // On a failed save neither copy changes and the section gets false.
    if (!saveLessonChange(changes, message))
        return false;
    // The copy is replaced only after the save succeeds, so the screen never shows a list that was
    // not written.
    tablesIn(list) = std::move(tables);
    refreshLists();
    return true;
}

void LessonTablesEditorScreen::openTable(LessonTableList list, int row)
{
    // A row at or past the end reaches the table screen as -1 for the chosen list.
    openNested(new TableDetailsEditorScreen(lesson(), locale(), list, row < tablesIn(list).size() ? row : -1), [this] {
        followStore();
        // Both copies are reread, not only the opened list, so the next commit() sends both lists
        // as they are stored.
        main_ = TableDetailsEditorScreen::tablesOf(lesson(), LessonTableList::mainTables);
        collection_ = TableDetailsEditorScreen::tablesOf(lesson(), LessonTableList::tableCollection);
        refreshLists();
    });
}
