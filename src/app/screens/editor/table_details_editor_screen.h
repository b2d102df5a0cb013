#pragma once

#include "screens/editor/lesson_items_editor_screen.h"

class CountStepper;
class FormField;
class QLabel;
class QToolButton;
class TableEditorGrid;
class TableEditorModel;

// Which of a lesson's two lists of tables a table belongs to.
enum class LessonTableList { mainTables, tableCollection };

// One grammar table as a grid edited in place: its title, its column headings (the grid's first
// row) and its cells, with steppers for the rows and columns and Delete Row for the row of the
// current cell. Nothing is written before the save button, which puts the table in its place in
// its list (a new one at the end) and closes; back discards the changes after asking.
class TableDetailsEditorScreen : public LessonItemsEditorScreen {
    Q_OBJECT

public:
    // tableIndex -1: a new table of 3 × 3 empty cells.
    TableDetailsEditorScreen(Lesson lesson, QString locale, LessonTableList list, int tableIndex,
                             QWidget* parent = nullptr);

    static QList<Table> tablesOf(const Lesson& lesson, LessonTableList list);

    FormField* titleField() const { return title_; }
    TableEditorModel* model() const { return model_; }
    TableEditorGrid* grid() const { return grid_; }
    CountStepper* rowStepper() const { return rows_; }
    CountStepper* columnStepper() const { return columns_; }
    QToolButton* deleteRowButton() const { return deleteRow_; }

    Table editedTable() const;
    bool saveTable();

protected:
    bool hasUnsavedChanges() const override;

private:
    QWidget* buildSteppers();
    void deleteCurrentRow();
    void refreshShape();

    LessonTableList list_;
    int index_;
    Table opened_;
    Json openedJson_;
    FormField* title_;
    TableEditorModel* model_;
    TableEditorGrid* grid_;
    CountStepper* rows_ = nullptr;
    CountStepper* columns_ = nullptr;
    QToolButton* deleteRow_ = nullptr;
    QLabel* raggedNote_ = nullptr;
};
