#pragma once

#include "services/lesson_progress.h"
#include "services/lesson_set_actions.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

struct Lesson;
class AppBar;
class CardListView;
class LessonListDrawer;
class LessonListHeader;
class LessonListModel;
class QProgressBar;

// The home screen: the lesson set's header card with the overall progress, the list of lessons
// with their progress and locks (a model and a delegate: thousands of lessons cost no widgets),
// and the application menu with the lesson set actions. While the start-up load still reads the
// lessons, it shows the set's header with a busy bar; the lessons and the load report follow.
class LessonListScreen : public QWidget {
    Q_OBJECT

public:
    explicit LessonListScreen(QWidget* parent = nullptr);

    // Takes the store's lessons again and recomputes progress, locks, content flags and the menu.
    void refresh();
    const LessonProgress::Totals& totals() const { return totals_; }
    const LessonProgress::ContentFlags& contentFlags() const { return contentFlags_; }
    LessonListDrawer* drawer() const { return drawer_; }
    CardListView* lessonList() const { return list_; }
    LessonListModel* lessonModel() const { return model_; }

    // Shows the log entries in the "Error Loading Lessons" dialog (when there are any) and clears
    // the log.
    void reportLoadErrors();

    // Opens the lesson set archive at `path` as the menu's open action does with a picked file.
    void openArchive(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void firstFrame();
    void returnedTo();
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
    void openAllTables();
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
    QProgressBar* loading_;
    LessonListModel* model_;
    CardListView* list_;
    LessonListDrawer* drawer_;
    LessonProgress::Totals totals_;
    LessonProgress::ContentFlags contentFlags_;
    bool firstFrameDone_ = false;
    // "Get Lessons" is still to be offered: nothing has been opened over this screen yet.
    bool offerLessonsPending_ = false;
};
