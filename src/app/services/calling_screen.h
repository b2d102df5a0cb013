#pragma once

#include <QString>
#include <memory>

struct Exercise;
struct Lesson;
struct Table;

// The screen a table drill is started from, as ExerciseInitiationService sees it: the service
// decides what happens and the screen carries it out on its navigation stack. A screen may be
// gone by the time the service gets to it (the learner left it); then it does nothing.
class CallingScreen {
public:
    virtual ~CallingScreen() = default;

    // The screen is still shown (or at least still on the navigation stack).
    virtual bool isShown() const = 0;
    // A message bar on the screen.
    virtual void showMessage(const QString& text) = 0;
    // Pushes the drill set-up for a table, crediting what follows to `lesson`.
    virtual void openTableExerciseSetup(const Table& table, const std::shared_ptr<Lesson>& lesson) = 0;
    // Pushes the exercise screen for the exercise's kind.
    virtual void openExercise(const std::shared_ptr<Lesson>& lesson, const Exercise& exercise) = 0;
};
