/*
 * Edits one lesson table through a TableEditorModel shown in a TableEditorGrid, with a title
 * field, row and column steppers and a Delete Row action in the app bar. The table is copied out
 * of the lesson's main list or its collection at construction. An index outside that list opens a
 * default Table, which the model is told is new. Each shape change of the model comes back through
 * shapeChanged to refreshShape, which keeps the steppers, their remove buttons, the ragged-rows
 * note and Delete Row in step. Unsaved changes are found by comparing JSON with a snapshot from
 * construction, and saveTable writes the whole list back.
 */
#include "screens/editor/table_details_editor_screen.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/count_stepper.h"
#include "widgets/form_field.h"
#include "widgets/table_editor_grid.h"
#include "widgets/table_editor_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// An absent list reads as empty, so callers need not tell absent from empty.
QList<Table> TableDetailsEditorScreen::tablesOf(const Lesson& lesson, LessonTableList list)
{
    // Binding a reference avoids copying the list. value_or makes the only copy.
    const std::optional<QList<Table>>& tables = list == LessonTableList::mainTables ? lesson.tables : lesson.tableCollection;
    return tables.value_or(QList<Table>());
}

TableDetailsEditorScreen::TableDetailsEditorScreen(Lesson lesson, QString locale, LessonTableList list, int tableIndex,
                                                   QWidget* parent)
    : LessonItemsEditorScreen(std::move(lesson), std::move(locale), QString(), QStringLiteral("tableDetailsEditorScreen"),
                              parent),
      list_(list), index_(tableIndex), opened_(tablesOf(this->lesson(), list).value(tableIndex)),
      title_(new FormField(QStringLiteral("Table Title"), QStringLiteral("tableTitle"))), model_(new TableEditorModel(this)),
      grid_(new TableEditorGrid(model_))
{
    // The same test that makes value() return a default Table. For example, with three tables both
    // -1 and 5 open a new one.
    const bool isNew = index_ < 0 || index_ >= tablesOf(this->lesson(), list).size();
    appBar()->setTitle(QStringLiteral("Edit Table: ") + opened_.title);
    deleteRow_ = appBar()->addAction(QStringLiteral("delete"), QStringLiteral("Delete Row"), QStringLiteral("deleteRowButton"));
    deleteRow_->setIcon(IconMapper::uiIcon(QStringLiteral("delete"), QColor(0xFF, 0x8A, 0x80), 24));
    connect(deleteRow_, &QToolButton::clicked, this, &TableDetailsEditorScreen::deleteCurrentRow);

    // The model is filled before refreshShape and the JSON snapshot below, which both read it.
    model_->openTable(opened_, isNew);
    title_->setText(opened_.title);
    auto* page = new QVBoxLayout;
    // The extra bottom margin keeps the floating save button from covering the last rows.
    page->setContentsMargins(16, 16, 16, 16 + kFloatingButtonSpace);
    page->setSpacing(12);
    page->addWidget(title_);
    page->addWidget(buildSteppers());
    raggedNote_ = new QLabel(QStringLiteral("Some rows have more or fewer cells than the table has columns. Learners see "
                                            "them padded or cut to the headings; changing the rows or columns evens "
                                            "them out."));
    raggedNote_->setObjectName(QStringLiteral("raggedRowsNote"));
    raggedNote_->setProperty("secondary", true);
    raggedNote_->setWordWrap(true);
    page->addWidget(raggedNote_);
    page->addWidget(grid_, 1);
    body()->addLayout(page, 1);

    connect(model_, &TableEditorModel::shapeChanged, this, &TableDetailsEditorScreen::refreshShape);
    // Delete Row shows only while a data row is current. A negative row means there is none.
    connect(grid_, &TableEditorGrid::currentDataRowChanged, this, [this](int row) { deleteRow_->setVisible(row >= 0); });
    addFloatingSaveButton(QStringLiteral("Save Table"));
    connect(this, &EditorScreen::saveRequested, this, [this] { saveTable(); });
    refreshShape();
    // The snapshot comes from editedTable rather than opened_, so changes the model makes on
    // opening a table do not count as unsaved edits.
    openedJson_ = editedTable().toJson();
}

QWidget* TableDetailsEditorScreen::buildSteppers()
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("tableShapeCard"));
    card->setProperty("card", true);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 8, 16, 8);
    rows_ = new CountStepper(QStringLiteral("Rows"), QStringLiteral("rows"), QStringLiteral("Remove Last Row"),
                             QStringLiteral("Add Row"), card);
    columns_ = new CountStepper(QStringLiteral("Columns"), QStringLiteral("columns"), QStringLiteral("Remove Last Column"),
                                QStringLiteral("Add Column"), card);
    row->addWidget(rows_);
    row->addStretch(1);
    row->addWidget(columns_);
    connect(rows_, &CountStepper::decreaseRequested, this, [this] {
        // A table keeps at least one data row. refreshShape also disables the button at one row.
        if (model_->dataRowCount() > 1)
            model_->setDataRowCount(model_->dataRowCount() - 1);
    });
    connect(rows_, &CountStepper::increaseRequested, this, [this] { model_->setDataRowCount(model_->dataRowCount() + 1); });
    // Columns change in the model directly. refreshShape disables the remove button at one column.
    connect(columns_, &CountStepper::decreaseRequested, model_, &TableEditorModel::removeLastColumn);
    connect(columns_, &CountStepper::increaseRequested, model_, &TableEditorModel::addColumn);
    return card;
}

void TableDetailsEditorScreen::refreshShape()
{
    rows_->setCount(model_->dataRowCount());
    columns_->setCount(model_->tableColumnCount());
    rows_->decreaseButton()->setEnabled(model_->dataRowCount() > 1);
    columns_->decreaseButton()->setEnabled(model_->tableColumnCount() > 1);
    raggedNote_->setVisible(model_->isRagged());
    // After a shape change the current row may be gone, so the button's visibility is read again.
    deleteRow_->setVisible(grid_->currentDataRow() >= 0);
}

void TableDetailsEditorScreen::deleteCurrentRow()
{
    const int row = grid_->currentDataRow();
    if (row < 0)
        return;
    model_->removeDataRow(row);
    // Clears the current cell, so another delete needs a row picked first.
    grid_->setCurrentIndex(QModelIndex());
    deleteRow_->hide();
}

Table TableDetailsEditorScreen::editedTable() const
{
    // copyWith replaces only the title, headings and rows. Everything else comes from the table as
    // opened.
    return opened_.copyWith(title_->text(), model_->savedHeadings(), model_->rows());
}

bool TableDetailsEditorScreen::hasUnsavedChanges() const { return editedTable().toJson() != openedJson_; }

bool TableDetailsEditorScreen::saveTable()
{
    // A cell still open is part of what the author sees, so it is saved too.
    grid_->commitOpenEditor();
    LessonChanges changes;
    // Only the list being edited is set in changes.
    const QList<Table> tables = placed(tablesOf(lesson(), list_), index_, editedTable());
    if (list_ == LessonTableList::mainTables)
        changes.tables = tables;
    else
        changes.tableCollection = tables;
    // If the save fails, the screen stays open with the edits in place.
    if (!saveLessonChange(changes))
        return false;
    leave(QStringLiteral("Table saved successfully!"));
    return true;
}
