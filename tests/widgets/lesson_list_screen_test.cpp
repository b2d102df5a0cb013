/*
 * Builds small lesson sets on disk, shows the home screen in a navigator and checks the lesson
 * cards (scores, locks, experience points, screen-reader text), how they open by mouse, keyboard
 * and accessibility actions, the exam name dialog, the menu entries and the load-error report.
 * Each fixture test writes its set under the test documents folder, points storage and
 * localization at it, then pushes a fresh LessonListScreen. The small helpers find cards by lesson
 * id through the list model rather than by row number, so the tests do not depend on row
 * positions. Scores must be written before show() so the screen reads them when it builds its
 * cards.
 */
#include "models/lesson.h"
#include "screens/error_loading_lessons_dialog.h"
#include "screens/exam_name_dialog.h"
#include "screens/lesson_details_screen.h"
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "services/error_log_service.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_dialog.h"
#include "widgets/lesson_list_model.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// UI strings for the test set. Tests read text built from these keys back, such as "Score:" giving
// "Score: 2 / 2", so changing a value changes the expected strings.
const QByteArray kStrings = R"({"app_title":"Test Set","app_description":"For tests","app_icon":"school",
  "teaching":"es-ES","score_display":"Score:","overall_progress":"Progress:","take_lessons_button":"Lessons",
  "lesson_options_title":"Lesson options","load_lesson_sets_title":"Open","export_lessonsets_title":"Export",
  "unload_lessons_title":"Unload","reset_scores_title":"Reset scores","about_screen_title":"About",
  "reset_scores_confirm_title":"Reset?","reset_scores_confirm_content":"Sure?",
  "unload_lessons_confirm_dialog_cancel":"No","reset_scores_confirm_confirm":"Yes",
  "scores_reset_success_snackbar":"Scores reset","student_name_input_label":"Your name"})";

// A lesson with one fill exercise of `questions` answerable questions.
QByteArray lessonJson(const QString& id, int sortOrder, int questions, bool exam = false, bool email = false)
{
    // Each question has the same hidden answer; only the count matters, because a card's score
    // total is the number of questions.
    QStringList items;
    for (int i = 0; i < questions; ++i)
        items.append(QStringLiteral(R"({"question":"q%1","hidden_answer":"a"})").arg(i));
    // The closing brace is left off so that the optional exam fields can be appended before it is
    // added at the end.
    QString json = QStringLiteral(R"({"lesson_id":"%1","lesson_name":"Lesson %1","sort_order":%2,"icon_name":"book",)"
                                  R"("exercises":[{"type":"fill","questions":[%3]}])")
                       .arg(id)
                       .arg(sortOrder)
                       .arg(items.join(QLatin1Char(',')));
    // With is_exam set, clicking the card opens the name dialog instead of the details screen.
    if (exam)
        json += QStringLiteral(R"(,"is_exam":true)");
    // A tutor address makes the exam dialog add a sentence saying the tutor will be emailed.
    if (email)
        json += QStringLiteral(R"(,"exam_email":"tutor@example.com")");
    return (json + QLatin1Char('}')).toUtf8();
}

// Each test gets a fresh service environment, and storage is forced to English so that the "en"
// folder of every built set is the one loaded.
class LessonListScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Services must be ready before any score is stored, which is why tests may call
        // StorageService straight away in their body.
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
    }

    // The custom set lives in the test documents folder, so each test starts from an empty one.
    QString root() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }

    // Loads a custom set and shows the home screen in a navigator.
    LessonListScreen* show(const QList<std::pair<QString, QByteArray>>& lessons, const QByteArray& strings = kStrings)
    {
        // The set is written before the storage path is set and before localization loads, because
        // load() reads the files as they are on disk at that moment.
        LessonSetBuilder set(root());
        set.uiJson(QStringLiteral("en"), strings);
        for (const auto& [name, json] : lessons)
            set.file(QStringLiteral("en/") + name + QStringLiteral(".json"), json);
        StorageService::instance().setCustomLessonSetPath(root());
        LocalizationService::instance().load(root());
        // Replacing the navigator destroys the one from an earlier call, so a test may call show()
        // several times, as the menu cases do.
        navigator = std::make_unique<Navigator>();
        navigator->resize(800, 700);
        auto* screen = new LessonListScreen;
        navigator->push(screen);
        navigator->show();
        // The short wait lets queued events run so the screen has laid out and filled its list
        // before the test inspects it.
        QTest::qWait(20);
        return screen;
    }

    CardListView* list() const { return navigator->findChild<CardListView*>(QStringLiteral("lessonList")); }
    // Looks a card up by lesson id through rowOf, so tests do not depend on the order in which
    // rows are sorted.
    QModelIndex row(const QString& id) const
    {
        const auto* model = qobject_cast<const LessonListModel*>(list()->model());
        return model->index(model->rowOf(id));
    }
    QString text(const QString& id, int role) const { return row(id).data(role).toString(); }
    // A locked card is shown without Qt::ItemIsEnabled, which is what makes it ignore clicks and
    // keys.
    bool isOpen(const QString& id) const { return row(id).flags().testFlag(Qt::ItemIsEnabled); }
    void click(const QString& id) const
    {
        // The card is scrolled into view first, because visualRect of an off-screen row would not
        // point inside the viewport.
        list()->scrollTo(row(id));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(row(id)).center());
    }
    QString current() const { return list()->currentIndex().data(LessonListModel::LessonIdRole).toString(); }
    // Returns the most recently created child of type T, so a dialog opened later is preferred
    // over an earlier one still alive.
    template <typename T>
    T* dialog() const
    {
        const QList<T*> found = navigator->findChildren<T*>();
        return found.isEmpty() ? nullptr : found.last();
    }

    TestEnvironment environment;
    std::unique_ptr<Navigator> navigator;
};

// Lesson "one" is complete (2 of 2), which opens "two"; "two" has 0 of 3, so "three" stays locked.
TEST_F(LessonListScreenTest, CardsShowScoresLocksAndExperiencePoints)
{
    StorageService::instance().setExerciseScore(QStringLiteral("one"), 0, 2);
    StorageService::instance().updateLessonXp(QStringLiteral("two"), 3);
    show({{QStringLiteral("one"), lessonJson(QStringLiteral("one"), 1, 2)},
          {QStringLiteral("two"), lessonJson(QStringLiteral("two"), 2, 3)},
          {QStringLiteral("three"), lessonJson(QStringLiteral("three"), 3, 1)}});

    ASSERT_EQ(list()->model()->rowCount(), 3);
    EXPECT_TRUE(isOpen(QStringLiteral("one")));
    EXPECT_EQ(text(QStringLiteral("one"), LessonListModel::ScoreTextRole), QStringLiteral("Score: 2 / 2"));
    EXPECT_EQ(row(QStringLiteral("two")).data(LessonListModel::XpRole).toInt(), 3);
    EXPECT_FALSE(isOpen(QStringLiteral("three")));
    EXPECT_TRUE(row(QStringLiteral("three")).data(LessonListModel::LockedRole).toBool());
    // What a screen reader reads: the name, then the rest of the card's text.
    EXPECT_EQ(text(QStringLiteral("one"), Qt::AccessibleTextRole), QStringLiteral("Lesson one"));
    // Card "two" has no exercise score but 3 XP, so its description reads "Score: 0 / 3, XP: 3".
    EXPECT_EQ(text(QStringLiteral("two"), Qt::AccessibleDescriptionRole), QStringLiteral("Score: 0 / 3, XP: 3"));
    EXPECT_EQ(text(QStringLiteral("three"), Qt::AccessibleDescriptionRole), QStringLiteral("Locked"));

    // Overall progress sums over all cards: scored 2 + 0 + 0 out of 2 + 3 + 1 questions, giving "2
    // / 6".
    EXPECT_EQ(navigator->findChild<QLabel*>(QStringLiteral("overallProgressText"))->text(),
              QStringLiteral("Progress: 2 / 6"));
    EXPECT_EQ(navigator->findChild<QLabel*>(QStringLiteral("totalXpText"))->text(), QStringLiteral("XP: 3"));
}

TEST_F(LessonListScreenTest, AnUnlockedLessonOpensAndReturningRecomputesProgress)
{
    show({{QStringLiteral("one"), lessonJson(QStringLiteral("one"), 1, 1)},
          {QStringLiteral("two"), lessonJson(QStringLiteral("two"), 2, 1)}});
    // Neither lesson has a score yet, so only the first in sort order is open.
    EXPECT_FALSE(isOpen(QStringLiteral("two")));
    click(QStringLiteral("two"));
    // Depth 1 means only the home screen is on the navigator.
    EXPECT_EQ(navigator->depth(), 1) << "a locked card does not react";

    click(QStringLiteral("one"));
    ASSERT_EQ(navigator->depth(), 2);
    auto* details = qobject_cast<LessonDetailsScreen*>(navigator->top());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->lesson()->lessonId, QStringLiteral("one"));
    // A plain lesson opens without a student name; only exams pass one.
    EXPECT_FALSE(details->studentName().has_value());

    // The score is stored while the details screen is on top; popping back makes the home screen
    // recompute its cards, which unlocks "two".
    StorageService::instance().setExerciseScore(QStringLiteral("one"), 0, 1);
    navigator->pop();
    QTest::qWait(10);
    EXPECT_TRUE(isOpen(QStringLiteral("two"))) << "completing the first lesson unlocks the second";
}

TEST_F(LessonListScreenTest, KeyboardOpensALessonAndEscapeGoesBack)
{
    show({{QStringLiteral("one"), lessonJson(QStringLiteral("one"), 1, 1)}});
    // The list must have focus for key presses to reach it; its current row is the first lesson.
    list()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list(), Qt::Key_Space);
    ASSERT_EQ(navigator->depth(), 2);
    QTest::keyClick(navigator->top(), Qt::Key_Escape);
    EXPECT_EQ(navigator->depth(), 1);
    // After Escape pops the details screen, focus and the current row come back to the list.
    EXPECT_TRUE(list()->hasFocus()) << "back home, the keyboard carries on in the list";
    EXPECT_EQ(current(), QStringLiteral("one"));
}

TEST_F(LessonListScreenTest, AnExamAsksForTheNameFirst)
{
    show({{QStringLiteral("exam"), lessonJson(QStringLiteral("exam"), 1, 1, true, true)}});
    click(QStringLiteral("exam"));
    auto* nameDialog = dialog<ExamNameDialog>();
    ASSERT_NE(nameDialog, nullptr);
    // The dialog title is built from the lesson name, here "Lesson exam".
    EXPECT_EQ(nameDialog->windowTitle(), QStringLiteral("Exam: Lesson exam"));
    EXPECT_TRUE(nameDialog->findChild<QLabel*>(QStringLiteral("examDialogText"))->text().endsWith(
        QStringLiteral("Your tutor will be emailed your performance on end.")));

    auto* takeIt = nameDialog->findChild<QPushButton*>(QStringLiteral("takeItButton"));
    QTest::mouseClick(takeIt, Qt::LeftButton);
    // Pressing "Take it" with an empty field shows the error label and pushes nothing.
    EXPECT_TRUE(nameDialog->findChild<QLabel*>(QStringLiteral("studentNameError"))->isVisibleTo(nameDialog));
    EXPECT_EQ(navigator->depth(), 1) << "an empty name cannot start the exam";

    QTest::keyClicks(nameDialog->nameField(), QStringLiteral(" Ana "));
    QTest::mouseClick(takeIt, Qt::LeftButton);
    ASSERT_EQ(navigator->depth(), 2);
    auto* details = qobject_cast<LessonDetailsScreen*>(navigator->top());
    // The name is not trimmed: the spaces typed around it reach the details screen.
    EXPECT_EQ(details->studentName(), QStringLiteral(" Ana ")) << "the name is passed as typed";
}

TEST_F(LessonListScreenTest, CancellingTheExamDialogOpensNothing)
{
    // An exam without a tutor address shows only the plain recording notice.
    show({{QStringLiteral("exam"), lessonJson(QStringLiteral("exam"), 1, 1, true)}});
    click(QStringLiteral("exam"));
    auto* nameDialog = dialog<ExamNameDialog>();
    ASSERT_NE(nameDialog, nullptr);
    EXPECT_EQ(nameDialog->findChild<QLabel*>(QStringLiteral("examDialogText"))->text(),
              QStringLiteral("This is an exam. Your performance will be recorded."));
    QTest::mouseClick(nameDialog->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(LessonListScreenTest, MenuEntriesFollowTheLessonSet)
{
    struct Case {
        const char* name;
        QByteArray strings;
        bool customSet;
        QStringList present;
        QStringList absent;
    };
    QByteArray locked = kStrings;
    // Inserting the key in front of "app_title" adds "hide_export":true inside the same JSON
    // object without reparsing it.
    locked.replace("\"app_title\"", "\"hide_export\":true,\"app_title\"");
    const QList<Case> cases = {
        {"custom set", kStrings, true, {QStringLiteral("exportEntry"), QStringLiteral("resetToBuiltInEntry")}, {}},
        {"locked set", locked, true, {QStringLiteral("resetToBuiltInEntry")}, {QStringLiteral("exportEntry")}},
    };
    for (const Case& c : cases) {
        // show() is called once per case and rebuilds both the set and the navigator, so each case
        // starts from a fresh screen.
        LessonListScreen* screen = show({{QStringLiteral("one"), lessonJson(QStringLiteral("one"), 1, 1)}}, c.strings);
        screen->drawer()->openDrawer();
        for (const QString& name : c.present)
            EXPECT_NE(screen->drawer()->findChild<QWidget*>(name), nullptr) << c.name << " lacks " << name.toStdString();
        for (const QString& name : c.absent)
            EXPECT_EQ(screen->drawer()->findChild<QWidget*>(name), nullptr) << c.name << " shows " << name.toStdString();
        // These entries do not depend on the set and must be present in every case.
        for (const char* always : {"takeLessonsEntry", "settingsEntry", "openArchiveEntry", "resetScoresEntry", "aboutEntry"})
            EXPECT_NE(screen->drawer()->findChild<QWidget*>(QString::fromUtf8(always)), nullptr) << c.name << always;
    }
}

TEST_F(LessonListScreenTest, TheBuiltInSetHasNoUnloadEntry)
{
    // Loading with no path uses the built-in set, which can be exported but has nothing to reset
    // to.
    LocalizationService::instance().load(std::nullopt);
    navigator = std::make_unique<Navigator>();
    auto* screen = new LessonListScreen;
    navigator->push(screen);
    navigator->show();
    QTest::qWait(20);
    EXPECT_EQ(screen->drawer()->findChild<QWidget*>(QStringLiteral("resetToBuiltInEntry")), nullptr);
    EXPECT_NE(screen->drawer()->findChild<QWidget*>(QStringLiteral("exportEntry")), nullptr);
    // The built-in set holds at least three lessons.
    EXPECT_GE(list()->model()->rowCount(), 3);
}

TEST_F(LessonListScreenTest, ResettingScoresAsksAndThenClearsProgress)
{
    // Lesson "one" starts complete, so "two" is open until the scores are reset.
    StorageService::instance().setExerciseScore(QStringLiteral("one"), 0, 1);
    LessonListScreen* screen = show({{QStringLiteral("one"), lessonJson(QStringLiteral("one"), 1, 1)},
                                     {QStringLiteral("two"), lessonJson(QStringLiteral("two"), 2, 1)}});
    EXPECT_TRUE(isOpen(QStringLiteral("two")));
    screen->drawer()->openDrawer();

    // The first pass cancels and must keep the score at 1; the second confirms and must clear it
    // to 0. In both passes the drawer closes and is reopened for the next pass.
    for (const bool confirm : {false, true}) {
        // QPushButton::click is a slot, so it can be invoked by name on the menu entry.
        QMetaObject::invokeMethod(screen->drawer()->findChild<QPushButton*>(QStringLiteral("resetScoresEntry")), "click");
        auto* question = dialog<ConfirmDialog>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->windowTitle(), QStringLiteral("Reset?"));
        QTest::mouseClick(confirm ? question->confirmButton() : question->cancelButton(), Qt::LeftButton);
        QTest::qWait(10);
        EXPECT_FALSE(screen->drawer()->isOpen());
        EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("one"), 0), confirm ? 0 : 1);
        screen->drawer()->openDrawer();
    }
    // With the score cleared, "one" is no longer complete, so "two" is locked again.
    EXPECT_FALSE(isOpen(QStringLiteral("two")));
    ASSERT_NE(MessageBar::current(screen), nullptr);
    EXPECT_EQ(MessageBar::current(screen)->text(), QStringLiteral("Scores reset"));
    // Resetting scores leaves the custom set loaded.
    EXPECT_EQ(StorageService::instance().getCustomLessonSetPath(), root());
}

TEST_F(LessonListScreenTest, LoadProblemsAreShownOnceWithoutFilePaths)
{
    navigator = std::make_unique<Navigator>();
    LocalizationService::instance().load(std::nullopt);
    // Entries as a load of a broken set writes them.
    ErrorLogService::instance().logError(QStringLiteral("Error loading lesson from /home/ana/set/en/bad.json for locale en: broken"));
    ErrorLogService::instance().logError(QStringLiteral("No lessons found for de, attempting to load English lessons."));
    auto* screen = new LessonListScreen;
    navigator->push(screen);
    navigator->show();
    QTest::qWait(20);
    auto* report = dialog<ErrorLoadingLessonsDialog>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->shownEntries(),
              (QStringList{QStringLiteral("Error loading lesson in lesson file for locale en: broken"),
                           QStringLiteral("No lessons found for de, attempting to load English lessons.")}));
    // The screen empties the log once it has shown it, so the same errors are not reported twice.
    EXPECT_TRUE(ErrorLogService::instance().getErrors().isEmpty()) << "the log is cleared after showing";
    QTest::mouseClick(report->findChild<QPushButton*>(QStringLiteral("copyErrorsButton")), Qt::LeftButton);
    // Copying puts the shown entries on the clipboard one per line and confirms with a message.
    EXPECT_EQ(QApplication::clipboard()->text(), report->shownEntries().join(QLatin1Char('\n')));
    EXPECT_EQ(MessageBar::current(screen)->text(), QStringLiteral("Errors copied to clipboard"));
}

// one (complete), two (open, not complete), an exam (never locked), three and four (locked).
QList<std::pair<QString, QByteArray>> chainWithAnExam()
{
    // The score is written in the test body, after the fixture has set up the services, and before
    // show() builds the cards.
    StorageService::instance().setExerciseScore(QStringLiteral("one"), 0, 1);
    return {{QStringLiteral("one"), lessonJson(QStringLiteral("one"), 1, 1)},
            {QStringLiteral("two"), lessonJson(QStringLiteral("two"), 2, 1)},
            {QStringLiteral("exam"), lessonJson(QStringLiteral("exam"), 3, 1, true)},
            {QStringLiteral("three"), lessonJson(QStringLiteral("three"), 4, 1)},
            {QStringLiteral("four"), lessonJson(QStringLiteral("four"), 5, 1)}};
}

// Locked rows are skipped by every navigation key, so the reachable rows here are "one", "two" and
// "exam".
TEST_F(LessonListScreenTest, TheKeyboardWalksTheOpenLessonsAndNeverReachesALockedOne)
{
    show(chainWithAnExam());
    list()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(current(), QStringLiteral("one")) << "the list starts on its first lesson";

    const struct {
        Qt::Key key;
        const char* expected;
    } steps[] = {
        {Qt::Key_Down, "two"},  {Qt::Key_Down, "exam"}, {Qt::Key_Down, "exam"},  // three and four are locked
        {Qt::Key_End, "exam"},  {Qt::Key_Home, "one"},  {Qt::Key_PageDown, "exam"},
        {Qt::Key_Up, "two"},
    };
    // Down from "exam" stays put because the rows after it are locked; End and PageDown stop on
    // "exam" too, the last open row.
    for (const auto& step : steps) {
        QTest::keyClick(list(), step.key);
        EXPECT_EQ(current(), QString::fromUtf8(step.expected)) << "after key " << step.key;
    }

    QTest::keyClick(list(), Qt::Key_Space);
    ASSERT_EQ(navigator->depth(), 2) << "Space opens the current lesson";
    EXPECT_EQ(qobject_cast<LessonDetailsScreen*>(navigator->top())->lesson()->lessonId, QStringLiteral("two"));
    QTest::keyClick(navigator->top(), Qt::Key_Escape);
    ASSERT_EQ(navigator->depth(), 1);

    // Down from "two" lands on "exam", and Return opens it like Space, through the name dialog.
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_NE(dialog<ExamNameDialog>(), nullptr) << "Enter opens too; an exam asks for the name first";
    dialog<ExamNameDialog>()->reject();

    // A locked row made current by other means still refuses to open.
    list()->setCurrentIndex(row(QStringLiteral("three")));
    QTest::keyClick(list(), Qt::Key_Space);
    click(QStringLiteral("four"));
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(LessonListScreenTest, ScreenReadersSeeEveryLessonAndOpenOnlyTheUnlockedOnes)
{
    show(chainWithAnExam());
    QAccessibleInterface* lessons = QAccessible::queryAccessibleInterface(list());
    ASSERT_NE(lessons, nullptr);
    EXPECT_EQ(lessons->role(), QAccessible::List);
    // The list's accessible name is the "take_lessons_button" string, "Lessons".
    EXPECT_EQ(lessons->text(QAccessible::Name), QStringLiteral("Lessons"));
    // Locked lessons are still children of the list, so a screen reader can read all five.
    ASSERT_EQ(lessons->childCount(), 5);

    // Child 1 is "two" because rows are sorted by sort_order.
    QAccessibleInterface* two = lessons->child(1);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->role(), QAccessible::ListItem);
    EXPECT_EQ(two->text(QAccessible::Name), QStringLiteral("Lesson two"));
    EXPECT_EQ(two->text(QAccessible::Description), QStringLiteral("Score: 0 / 1"));
    EXPECT_EQ(two->parent(), lessons);
    EXPECT_EQ(lessons->indexOfChild(two), 1);
    // Asking twice for the same child returns the same interface pointer.
    EXPECT_EQ(lessons->child(1), two) << "a row keeps its interface";
    EXPECT_FALSE(two->state().disabled);
    EXPECT_TRUE(lessons->childAt(two->rect().center().x(), two->rect().center().y()) == two);

    QAccessibleInterface* three = lessons->child(3);
    EXPECT_EQ(three->text(QAccessible::Name), QStringLiteral("Lesson three"));
    EXPECT_TRUE(three->state().disabled);
    // A locked row offers no actions, and calling press on it anyway opens nothing.
    EXPECT_TRUE(three->actionInterface()->actionNames().isEmpty());
    three->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(navigator->depth(), 1) << "a locked lesson cannot be opened";

    ASSERT_TRUE(two->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    two->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(navigator->depth(), 2);
    EXPECT_EQ(qobject_cast<LessonDetailsScreen*>(navigator->top())->lesson()->lessonId, QStringLiteral("two"));
}

// Only the "Error loading lesson from <path> for locale" form has its path replaced, whether the
// path is absolute, relative or has spaces; other messages that mention files are left as they
// are.
TEST(StripFilePathFromErrorTest, ReplacesLessonFilePathsOnly)
{
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("Error loading lesson from /a/b c/en/x.json for locale en: e"),
         QStringLiteral("Error loading lesson in lesson file for locale en: e")},
        {QStringLiteral("Error loading lesson from assets/en/01.json for locale en: e"),
         QStringLiteral("Error loading lesson in lesson file for locale en: e")},
        {QStringLiteral("Error loading ui.json for de: e"), QStringLiteral("Error loading ui.json for de: e")},
        {QStringLiteral("Error reloading lesson from file /a/x.json: e"),
         QStringLiteral("Error reloading lesson from file /a/x.json: e")},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(ErrorLoadingLessonsDialog::stripFilePathFromError(input), expected) << input.toStdString();
}
}  // namespace
