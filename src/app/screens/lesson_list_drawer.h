/*
 * Declares the home screen's menu drawer. rebuild() fills it from a State snapshot, and each menu
 * action is reported through its own signal for the owning screen to handle.
 */
#pragma once

#include "widgets/side_drawer.h"

class QWidget;

// The home screen's menu. It is rebuilt whenever the lesson set or the progress changes, since
// several entries depend on them.
class LessonListDrawer : public SideDrawer {
    Q_OBJECT

public:
    // A snapshot of what the menu shows: the two progress numbers for the header and the flags
    // that decide which optional entries appear.
    struct State {
        int totalScore = 0;
        int totalPossible = 0;
        bool hideExport = false;
        bool customSetActive = false;
        bool hasTables = false;
        bool hasFlashCards = false;
        bool hasMiniStories = false;
    };

    explicit LessonListDrawer(QWidget* screen);
    void rebuild(const State& state);

Q_SIGNALS:
    void dictionaryRequested();
    void getLessonsRequested();
    void settingsRequested();
    void lessonEditorRequested();
    void aboutRequested();
    void allTablesRequested();
    void allFlashcardsRequested();
    void allMiniStoriesRequested();
    void openArchiveRequested();
    void exportRequested();
    void resetToBuiltInRequested();
    void resetScoresRequested();

private:
    void addHeader(const State& state);
    void addLessonOptions(const State& state);
    void addStudyAids(const State& state);
    void addDivider();
    QWidget* addEntry(const QString& iconName, const QString& label, const QString& objectName,
                      const QColor& color = QColor());

    // Kept across rebuilds so the lesson options group stays expanded or collapsed as the learner
    // left it.
    bool lessonOptionsExpanded_ = false;
};
