#pragma once

#include "services/lesson_progress.h"
#include "services/lesson_set_actions.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

struct Lesson;
class AppBar;
class LessonListDrawer;
class LessonListHeader;
class QScrollArea;
class QVBoxLayout;

// The home screen: the lesson set's header card with the overall progress, one card per lesson
// with its progress and lock, and the application menu with the lesson set actions.
class LessonListScreen : public QWidget {
    Q_OBJECT

public:
    explicit LessonListScreen(QWidget* parent = nullptr);

    // Takes the store's lessons again and recomputes progress, locks, content flags and the menu.
    void refresh();
    const LessonProgress::Totals& totals() const { return totals_; }
    const LessonProgress::ContentFlags& contentFlags() const { return contentFlags_; }
    LessonListDrawer* drawer() const { return drawer_; }

    // Shows the log entries in the "Error Loading Lessons" dialog (when there are any) and clears
    // the log.
    void reportLoadErrors();

    // Opens the lesson set archive at `path` as the menu's open action does with a picked file.
    void openArchive(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void firstFrame();
    void rebuildCards();
    void navigateToLesson(const std::shared_ptr<Lesson>& lesson);
    void openLesson(const std::shared_ptr<Lesson>& lesson, const std::optional<QString>& studentName);
    void showMessage(const QString& text);

    void openDictionary();
    void openGetLessons();
    // Opens "Get Lessons" a moment after the first frame when no lesson set has been installed.
    void offerLessonsAtFirstStart();
    void openSettings();
    void openLessonEditor();
    void openAbout();
    void openAllFlashcards();
    void openAllMiniStories();
    void resetAllScores();
    void loadLessonSets();
    void exportLessonSets();
    void unloadCustomLessons();
    // Shows what a lesson set action reported and, when it changed the set, the new lessons.
    void applyOutcome(const LessonSetActions::Outcome& outcome);

    AppBar* appBar_;
    LessonListHeader* header_;
    QScrollArea* scroll_;
    QWidget* cardsHolder_;
    QVBoxLayout* cards_;
    LessonListDrawer* drawer_;
    LessonProgress::Totals totals_;
    LessonProgress::ContentFlags contentFlags_;
    bool firstFrameDone_ = false;
    // "Get Lessons" is still to be offered: nothing has been opened over this screen yet.
    bool offerLessonsPending_ = false;
};
