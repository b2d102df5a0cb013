/*
 * Exercises the lesson table editors through their widgets. The list screen shows a lesson's two
 * table lists, "tables" and "table_collection", and the details screen edits one table's title,
 * headings and cells. Each test starts from kLesson written into a custom set and opened in the
 * lesson editor. It reaches a TableDetailsEditorScreen by clicking a section row or its add
 * button. After each save the test reads the lesson file back as Json and checks what was written,
 * including how ragged rows, emptied headings and untouched rows are stored.
 */
#include "content_editor_fixture.h"

#include "screens/editor/lesson_tables_editor_screen.h"
#include "screens/editor/table_details_editor_screen.h"
#include "widgets/app_bar.h"
#include "widgets/count_stepper.h"
#include "widgets/table_editor_grid.h"
#include "widgets/table_editor_model.h"

namespace {
// The main table is ragged: it has three headings but rows of 2, 4 and 1 cells, and a title with
// markup. The collection table is a regular 2 by 2.
const QByteArray kLesson = R"({"lesson_id":"colours","lesson_name":"Colours","sort_order":1,"exercises":[],
  "tables":[{"title":"<b>Ser</b>","columns":["Person","Form","Extra"],"data":[["yo","soy"],["tú","eres","x","y"],["él"]],
             "strings":["irregular"]}],
  "table_collection":[{"title":"Estar","columns":["Person","Form"],"data":[["yo","estoy"],["tú","estás"]]}]})";

class TableEditorsTest : public ContentEditorFixture {
protected:
    // The lesson file must be written before openCustomSet reads the set.
    void SetUp() override
    {
        ContentEditorFixture::SetUp();
        customSet().file(QStringLiteral("en/colours.json"), kLesson);
        openCustomSet();
        list = openFromLessonEditor<LessonTablesEditorScreen>("editTablesEntry");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use list without
        // checking it.
        ASSERT_NE(list, nullptr);
    }

    // Clicks the row in the chosen section and returns the screen now on top, or null if that is
    // not a TableDetailsEditorScreen.
    TableDetailsEditorScreen* openTable(LessonTableList which, int row)
    {
        clickRow(list->section(which)->list(), row);
        return top<TableDetailsEditorScreen>();
    }

    TableDetailsEditorScreen* addTable(LessonTableList which)
    {
        pressAdd(list->section(which));
        return top<TableDetailsEditorScreen>();
    }

    // One click on the stepper's plus or minus button, as a user makes it.
    static void step(CountStepper* stepper, bool up) { click(up ? stepper->increaseButton() : stepper->decreaseButton()); }

    // Picks one table, by list key and position, out of the Json that file() returns.
    Json tableInFile(const char* list, int index) const { return file()[list][static_cast<size_t>(index)]; }

    LessonTablesEditorScreen* list = nullptr;
};

TEST_F(TableEditorsTest, BothListsAreShownWithTheirSizes)
{
    // The card title drops the <b> markup. "Columns: 3" matches the three headings, not the
    // longest row of 4 cells. "Rows: 3" counts the rows whatever their lengths.
    EXPECT_EQ(list->section(LessonTableList::mainTables)->list()->item(0).title, QStringLiteral("Ser"));
    EXPECT_EQ(list->section(LessonTableList::mainTables)->list()->item(0).subtitle, QStringLiteral("Columns: 3, Rows: 3"));
    EXPECT_EQ(list->section(LessonTableList::tableCollection)->list()->item(0).subtitle, QStringLiteral("Columns: 2, Rows: 2"));
    // The delete button of the only collection table.
    clickRow(list->section(LessonTableList::tableCollection)->list(), 0, EditorListDelegate::Button::Delete);
    EXPECT_EQ(dialog<ConfirmDialog>()->windowTitle(), QStringLiteral("Delete Table"));
    confirmDeletion();
    EXPECT_EQ(message(), QStringLiteral("Table deleted successfully!"));
    EXPECT_EQ(list->section(LessonTableList::tableCollection)->emptyLabel()->text(), QStringLiteral("No table collection found."));
    EXPECT_TRUE(list->section(LessonTableList::tableCollection)->emptyLabel()->isVisible());
    // The emptied collection stays in the file as an empty array, and the other list keeps its one
    // table.
    EXPECT_EQ(file()["table_collection"], Json::array());
    EXPECT_EQ(file()["tables"].size(), 1u);
}

TEST_F(TableEditorsTest, ANewTableSavedAsItOpensHasThreeNumberedColumnsOfEmptyCells)
{
    // A new table opens with three rows and three columns.
    TableDetailsEditorScreen* table = addTable(LessonTableList::tableCollection);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowStepper()->count(), 3);
    EXPECT_EQ(table->columnStepper()->count(), 3);
    // Saved without typing anything, so the default headings and cells themselves are written.
    click(table->floatingSaveButton());
    ASSERT_EQ(top<LessonTablesEditorScreen>(), list);
    EXPECT_EQ(message(), QStringLiteral("Table saved successfully!"));
    // Index 1, because the new table comes after the existing Estar table.
    const Json saved = tableInFile("table_collection", 1);
    EXPECT_EQ(saved["columns"], Json::array({"Column 1", "Column 2", "Column 3"}));
    ASSERT_EQ(saved["data"].size(), 3u);
    for (const Json& row : saved["data"])
        EXPECT_EQ(row, Json::parse(R"([{"content":"","isTtsTarget":false},{"content":"","isTtsTarget":false},)"
                                   R"({"content":"","isTtsTarget":false}])"));
    EXPECT_EQ(list->section(LessonTableList::tableCollection)->list()->count(), 2);
}

TEST_F(TableEditorsTest, CellsAreTypedInPlaceAndTabAndEnterMoveOn)
{
    TableDetailsEditorScreen* table = openTable(LessonTableList::tableCollection, 0);
    ASSERT_NE(table, nullptr);
    TableEditorGrid* grid = table->grid();
    // Grid row 0 holds the headings, so grid row 1 is data row 0 and the text lands in data[0][1].
    typeInCell(grid, 1, 1, QStringLiteral("<tts word=\"estoy\">estoy</tts>"));
    EXPECT_EQ(grid->currentIndex().row(), 2) << "Enter goes down a row";
    // Tab leaves the open cell for the next one, which opens at once.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    // Grid row 2 is data row 1 ("tú", "estás"); F2 opens an editor on its first cell.
    QTest::keyClick(grid->viewport(), Qt::Key_F2);
    // The focus widget is now the open cell editor, so Tab goes to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 1));
    EXPECT_TRUE(grid->isEditing());
    // End moves the cursor past the text already in the cell, so "!" is appended to "estás".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    typeText(QApplication::focusWidget(), QStringLiteral("!"));
    type(table->titleField(), QStringLiteral("Estar (present)"));
    click(table->floatingSaveButton());
    const Json saved = tableInFile("table_collection", 0);
    EXPECT_EQ(saved["title"], "Estar (present)");
    // A cell holding a tts tag is saved with isTtsTarget true.
    EXPECT_EQ(saved["data"][0][1], Json::parse(R"({"content":"<tts word=\"estoy\">estoy</tts>","isTtsTarget":true})"));
    EXPECT_EQ(saved["data"][1][1]["content"], "estás!") << "the cell still open is saved with the table";
    EXPECT_EQ(saved["data"][1][0], Json::parse(R"({"content":"tú","isTtsTarget":false})"));

    // The same table a second time: changed in place, no copy.
    table = openTable(LessonTableList::tableCollection, 0);
    // Grid row 0 is the headings row, so this renames the first column.
    typeInCell(table->grid(), 0, 0, QStringLiteral("Pronoun"));
    click(table->floatingSaveButton());
    // Still one table: saving a table that was opened replaces it rather than adding a copy.
    EXPECT_EQ(file()["table_collection"].size(), 1u);
    EXPECT_EQ(tableInFile("table_collection", 0)["columns"], Json::array({"Pronoun", "Form"}));
}

TEST_F(TableEditorsTest, RaggedRowsStayUntilAResizeEvensThemOut)
{
    TableDetailsEditorScreen* table = openTable(LessonTableList::mainTables, 0);
    ASSERT_NE(table, nullptr);
    // The app bar shows the title with its markup, unlike the list card.
    EXPECT_EQ(table->appBar()->title(), QStringLiteral("Edit Table: <b>Ser</b>"));
    // With rows of 2, 4 and 1 cells, the stepper takes 2 from the first row.
    EXPECT_EQ(table->columnStepper()->count(), 2) << "the first row's length";
    EXPECT_TRUE(table->findChild<QLabel*>(QStringLiteral("raggedRowsNote"))->isVisible());
    // Grid row 3 is data row 2, which has a single cell, so column 1 reads as empty even though
    // the file has nothing there.
    EXPECT_EQ(table->model()->data(table->model()->index(3, 1), Qt::DisplayRole).toString(), QString()) << "shown padded";
    click(table->floatingSaveButton());
    Json saved = tableInFile("tables", 0);
    // data[1] keeps its 4 cells and data[2] its 1 cell because nothing was edited.
    EXPECT_EQ(saved["data"][1].size(), 4u) << "untouched rows are written as they were";
    EXPECT_EQ(saved["data"][2].size(), 1u);
    EXPECT_EQ(saved["columns"], Json::array({"Person", "Form", "Extra"})) << "a surplus heading stays";
    EXPECT_EQ(saved["strings"], Json::array({"irregular"}));

    table = openTable(LessonTableList::mainTables, 0);
    // Adding a row rebuilds every row at the column count of 2. The 4-cell row is cut to 2, the
    // 1-cell row is padded, and there are now 4 rows, so the ragged-rows note hides.
    step(table->rowStepper(), true);
    EXPECT_FALSE(table->findChild<QLabel*>(QStringLiteral("raggedRowsNote"))->isVisible());
    click(table->floatingSaveButton());
    saved = tableInFile("tables", 0);
    ASSERT_EQ(saved["data"].size(), 4u);
    for (const Json& row : saved["data"])
        EXPECT_EQ(row.size(), 2u);
    EXPECT_EQ(saved["data"][1][1]["content"], "eres");
    // The surplus third heading is dropped along with the cut cells.
    EXPECT_EQ(saved["columns"], Json::array({"Person", "Form"}));
}

TEST_F(TableEditorsTest, RowsAndColumnsChangeByTheSteppersAndDeleteRow)
{
    TableDetailsEditorScreen* table = openTable(LessonTableList::tableCollection, 0);
    ASSERT_NE(table, nullptr);
    // The collection table has 2 rows. One click down gives 1, and a second click is refused.
    step(table->rowStepper(), false);
    EXPECT_EQ(table->rowStepper()->count(), 1);
    step(table->rowStepper(), false);
    EXPECT_EQ(table->rowStepper()->count(), 1) << "the minus button stops at one row";

    // The delete-row button stays hidden until the grid has focus with a data row current.
    EXPECT_FALSE(table->deleteRowButton()->isVisible());
    table->grid()->setFocus();
    // Grid row 1 is the one data row left after the stepper went down to 1.
    table->grid()->setCurrentIndex(table->model()->index(1, 0));
    ASSERT_TRUE(table->deleteRowButton()->isVisible());
    EXPECT_EQ(table->deleteRowButton()->toolTip(), QStringLiteral("Delete Row"));
    click(table->deleteRowButton());
    // Delete Row can go below the stepper's floor of one, leaving zero rows.
    EXPECT_EQ(table->rowStepper()->count(), 0);
    EXPECT_FALSE(table->deleteRowButton()->isVisible());
    // From zero rows, plus adds one row of empty cells as wide as the two headings.
    step(table->rowStepper(), true);
    ASSERT_EQ(table->model()->rows().size(), 1);
    EXPECT_EQ(table->model()->rows().first().size(), 2);
    EXPECT_TRUE(table->model()->rows().first().first().content.isEmpty());

    // Renames heading 0 from "Person" to "Who".
    typeInCell(table->grid(), 0, 0, QStringLiteral("Who"));
    // The new third column gets the numbered default heading "Column 3".
    step(table->columnStepper(), true);
    EXPECT_EQ(table->model()->headings(), (QStringList{QStringLiteral("Who"), QStringLiteral("Form"), QStringLiteral("Column 3")}));
    // Blanks the "Form" heading with spaces only.
    typeInCell(table->grid(), 0, 1, QStringLiteral("  "));
    click(table->floatingSaveButton());
    const Json saved = tableInFile("table_collection", 0);
    // On save, a heading of only spaces is dropped from columns, leaving two headings, while the
    // row keeps its three cells.
    EXPECT_EQ(saved["columns"], Json::array({"Who", "Column 3"})) << "an emptied heading is dropped";
    EXPECT_EQ(saved["data"][0].size(), 3u) << "its cells stay";
}

TEST_F(TableEditorsTest, LeavingWithChangesAsksAndDiscards)
{
    TableDetailsEditorScreen* table = openTable(LessonTableList::tableCollection, 0);
    ASSERT_NE(table, nullptr);
    // The file's bytes before any change, to show the discard writes nothing.
    const QByteArray before = FolderTree::readBytes(enFile(QStringLiteral("colours.json")));
    step(table->columnStepper(), true);
    // With unsaved changes, goBack opens the discard dialog instead of leaving at once.
    navigator->goBack();
    settle();
    ASSERT_NE(table->discardDialog(), nullptr);
    click(table->discardDialog()->confirmButton());
    EXPECT_EQ(top<LessonTablesEditorScreen>(), list);
    EXPECT_EQ(FolderTree::readBytes(enFile(QStringLiteral("colours.json"))), before);
}
}  // namespace
