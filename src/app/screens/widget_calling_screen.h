#pragma once

#include "services/calling_screen.h"
#include "services/exercise_initiation_service.h"

#include <QPointer>
#include <QWidget>

// A screen of the navigation stack as the caller of the table drill operations: the set-up and
// the drill are pushed on the stack above it, and messages appear at its bottom.
class WidgetCallingScreen : public CallingScreen {
public:
    explicit WidgetCallingScreen(QWidget* screen) : screen_(screen) {}

    // What every try-it button of the table screens does.
    static void showTableExerciseSetup(QWidget* screen, const std::shared_ptr<Lesson>& lesson,
                                       const TableDrillSource& source);

    bool isShown() const override { return !screen_.isNull(); }
    void showMessage(const QString& text) override;
    void openTableExerciseSetup(const Table& table, const std::shared_ptr<Lesson>& lesson) override;
    void openExercise(const std::shared_ptr<Lesson>& lesson, const Exercise& exercise) override;

private:
    void push(QWidget* screen);

    QPointer<QWidget> screen_;
};
