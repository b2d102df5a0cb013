#pragma once

#include "widgets/back_guard.h"

#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

struct Exercise;
struct Lesson;
class AppBar;
class ExerciseTileGrid;
class QVBoxLayout;
class RichTextView;

// One lesson: its reading content with speakable words and sound clips, its grammar tables, its
// speak buttons and the tiles of its exercises. For an exam lesson it starts the exam, shows the
// time left once the first exercise is opened, greys out the exercises done and asks before the
// learner leaves.
class LessonDetailsScreen : public QWidget, public BackGuard {
    Q_OBJECT

public:
    LessonDetailsScreen(std::shared_ptr<Lesson> lesson, std::optional<QString> studentName,
                        QWidget* parent = nullptr);

    const std::shared_ptr<Lesson>& lesson() const { return lesson_; }
    const std::optional<QString>& studentName() const { return studentName_; }
    ExerciseTileGrid* exerciseGrid() const { return exerciseGrid_; }

    // Speaks a text in the language taught, as every learner screen does.
    static void speak(const QString& text);
    static void play(const QString& reference);
    // The screen that runs an exercise of the given kind.
    static QWidget* createExerciseScreen(const std::shared_ptr<Lesson>& lesson, const Exercise& exercise);

    // What tapping the tile of the exercise at `index` does.
    void navigateToExercise(int index);
    bool handleBack() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildContent(QVBoxLayout* column);
    void addHeading(QVBoxLayout* column, const char* key);
    void addTables(QVBoxLayout* column);
    void addButtons(QVBoxLayout* column);
    void addTableCollection(QVBoxLayout* column);
    void addFlashcards(QVBoxLayout* column);
    void addMiniStories(QVBoxLayout* column);
    void addExercises(QVBoxLayout* column);
    void rebuildTiles();
    bool isExamMode() const;
    void onExamChanged();
    void startExamAfterFirstFrame();

    std::shared_ptr<Lesson> lesson_;
    std::optional<QString> studentName_;
    QVBoxLayout* exercisesColumn_ = nullptr;
    ExerciseTileGrid* exerciseGrid_ = nullptr;
    bool shownBefore_ = false;
    // What the tiles were drawn with, so a clock tick does not rebuild them.
    bool tilesInExamMode_ = false;
    QSet<QString> tilesCompleted_;
};
