/*
 * Carries out the table drill service's decisions on a widget of the navigation stack. The static
 * entry wraps the screen in a caller that lives only for that call and hands it to
 * ExerciseInitiationService. New screens are pushed on the navigator found from the screen, and
 * messages go to a bar on it. screen_ is a QPointer, so it reads as null once the widget is
 * deleted.
 */
#include "screens/widget_calling_screen.h"

#include "screens/lesson_details_screen.h"
#include "screens/table_exercise_setup_screen.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

void WidgetCallingScreen::showTableExerciseSetup(QWidget* screen, const std::shared_ptr<Lesson>& lesson,
                                                 const TableDrillSource& source)
{
    WidgetCallingScreen caller(screen);
    ExerciseInitiationService::showTableExerciseSetup(caller, lesson, source);
}

void WidgetCallingScreen::showMessage(const QString& text)
{
    MessageBar::show(screen_, text);
}

void WidgetCallingScreen::openTableExerciseSetup(const Table& table, const std::shared_ptr<Lesson>& lesson)
{
    // The set-up screen is created without a parent, and push either hands it to the navigator or
    // deletes it.
    push(new TableExerciseSetupScreen(table, lesson));
}

void WidgetCallingScreen::openExercise(const std::shared_ptr<Lesson>& lesson, const Exercise& exercise)
{
    push(LessonDetailsScreen::createExerciseScreen(lesson, exercise));
}

void WidgetCallingScreen::push(QWidget* screen)
{
    Navigator* navigator = screen_ ? Navigator::of(screen_) : nullptr;
    // With the calling screen gone or no navigator above it, the parentless new screen is deleted
    // instead of being pushed.
    if (!navigator) {
        delete screen;
        return;
    }
    navigator->push(screen);
}
