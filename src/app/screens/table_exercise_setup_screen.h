#pragma once

#include "models/table.h"
#include "models/table_exercise_type.h"

#include <QList>
#include <QWidget>
#include <memory>

struct Lesson;
class QPushButton;
class SwitchTile;

// Where the learner sets up a drill from one table: fill in the blank or multiple choice, and
// which columns to be asked. The first column names the row and is never offered. Columns that
// hold speakable words start switched on. Switching a column on puts it last in the selection,
// whose order decides which column a row is asked about when several have an answer. The
// screen stays beneath the drill, so the learner comes back to it for another round.
class TableExerciseSetupScreen : public QWidget {
    Q_OBJECT

public:
    TableExerciseSetupScreen(Table table, std::shared_ptr<Lesson> lesson, QWidget* parent = nullptr);

    // The columns switched on when the screen opens: in ascending order, every column after the
    // first that holds a cell with a speech tag.
    static QList<int> presetSelection(const Table& table);

    const Table& table() const { return table_; }
    const std::shared_ptr<Lesson>& lesson() const { return lesson_; }
    TableExerciseType kind() const { return kind_; }
    const QList<int>& selection() const { return selection_; }
    const QList<SwitchTile*>& columnSwitches() const { return switches_; }
    QPushButton* fillInButton() const { return fillInButton_; }
    QPushButton* optionsButton() const { return optionsButton_; }
    QPushButton* startButton() const { return startButton_; }

private:
    QWidget* buildKindChooser();
    QWidget* buildColumnList();
    void chooseKind(TableExerciseType kind);
    void switchColumn(int column, bool on);
    void start();

    Table table_;
    std::shared_ptr<Lesson> lesson_;
    TableExerciseType kind_ = TableExerciseType::options;
    QList<int> selection_;
    QList<SwitchTile*> switches_;
    QPushButton* fillInButton_ = nullptr;
    QPushButton* optionsButton_ = nullptr;
    QPushButton* startButton_ = nullptr;
};
