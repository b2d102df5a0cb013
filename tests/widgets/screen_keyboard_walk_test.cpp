// Every screen of the application, reached as a learner or an author reaches it and walked with the
// Tab key in both themes: each control Tab visits has a name and shows the focus ring around itself
// (a list marks its current row instead), and no hidden widget of the screen gives a screen reader
// something to read.
#include "app_main.h"
#include "home_lesson_list.h"
#include "app_theme.h"
#include "models/exercise_type.h"
#include "models/lesson.h"
#include "my_app.h"
#include "screens/all_mini_stories_screen.h"
#include "screens/all_tables_screen.h"
#include "screens/editor/lesson_list_editor_screen.h"
#include "screens/editor/ui_editor_screen.h"
#include "screens/lesson_details_screen.h"
#include "screens/lesson_list_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/accessibility_tree.h"
#include "support/test_environment.h"
#include "widgets/editor_list_view.h"
#include "widgets/exercise_tile_grid.h"
#include "widgets/table_list_view.h"
#include "widgets/focus_ring.h"
#include "widgets/focus_ring_controller.h"
#include "widgets/navigator.h"
#include "widgets/side_drawer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {
class ScreenKeyboardWalk;

struct ScreenCase {
    const char* name;
    // Brings the screen up from the home screen; returns the widget whose controls are walked.
    std::function<QWidget*(ScreenKeyboardWalk&)> open;
};

void PrintTo(const ScreenCase& screen, std::ostream* out) { *out << screen.name; }

class ScreenKeyboardWalk : public ::testing::TestWithParam<std::tuple<ScreenCase, bool>> {
public:
    void SetUp() override
    {
        qputenv("WORDWELL_THEME", dark() ? "dark" : "light");
        environment.preferences().setString(QStringLiteral("locale_override"), QStringLiteral("en"));
        ASSERT_EQ(runApp(environment.registry(), window).state, StartupOutcome::State::Running);
        ASSERT_EQ(AppTheme::isDark(), dark());
        window.resize(1000, 800);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        app = qobject_cast<MyApp*>(window.centralWidget());
        ASSERT_NE(app, nullptr);
        // The lessons are read in the background while the window comes up.
        ASSERT_TRUE(QTest::qWaitFor([] { return !LocalizationService::instance().lessonsPending(); }, 10000));
        QTest::qWait(30);
    }
    void TearDown() override
    {
        qunsetenv("WORDWELL_THEME");
        AppTheme::apply(*qApp, false);
    }

    bool dark() const { return std::get<1>(GetParam()); }
    QWidget* top() { return app->navigator().top(); }

    QWidget* home() { return top(); }

    // The home screen's menu, slid in.
    SideDrawer* menu()
    {
        QTest::mouseClick(top()->findChild<QToolButton*>(QStringLiteral("menuButton")), Qt::LeftButton);
        auto* drawer = top()->findChild<SideDrawer*>();
        // On a busy machine the menu takes a while to slide in.
        if (!drawer || !QTest::qWaitFor([drawer] { return drawer->isOpen(); }, 5000))
            return nullptr;
        QTest::qWait(300);
        return drawer;
    }

    // The screen an entry of the menu opens.
    QWidget* fromMenu(const char* entryName)
    {
        SideDrawer* drawer = menu();
        if (!drawer)
            return nullptr;
        // The entries of what the lessons hold come once the menu knows the lessons.
        QWidget* entry = nullptr;
        const auto found = [&] { return (entry = drawer->findChild<QWidget*>(QString::fromLatin1(entryName))) != nullptr; };
        if (!QTest::qWaitFor(found, 5000))
            return nullptr;
        QWidget* before = top();
        QTest::mouseClick(entry, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return top() != before; }, 5000))
            return nullptr;
        QTest::qWait(100);
        return top();
    }

    // The screen that a click on the first row of a list opens: on the card's left part, away
    // from the words and buttons a card may hold.
    QWidget* fromFirstRow(QAbstractItemView* list)
    {
        if (!list || list->model()->rowCount() == 0)
            return nullptr;
        QWidget* before = top();
        const QModelIndex index = list->model()->index(0, 0);
        list->scrollTo(index);
        const QRect card = list->visualRect(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(card.left() + 30, card.center().y()));
        QTest::qWait(100);
        return top() != before ? top() : nullptr;
    }

    // The screen that a click on the named control of `screen` opens.
    QWidget* fromControl(QWidget* screen, const char* name)
    {
        auto* control = screen ? screen->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
        if (!control)
            return nullptr;
        QWidget* before = top();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        QTest::qWait(100);
        return top() != before ? top() : nullptr;
    }

    // The editor of the set's first lesson, from the lesson set editor.
    QWidget* lessonEditor()
    {
        auto* sets = qobject_cast<LessonListEditorScreen*>(fromMenu("lessonEditorEntry"));
        if (!sets || sets->lessonList()->model()->rowCount() == 0)
            return nullptr;
        sets->lessonList()->setCurrentIndex(sets->lessonList()->model()->index(0, 0));
        QTest::qWait(20);
        return fromControl(sets, "rowEditButton");
    }

    // The interface strings editor, from the lesson set editor's options.
    QWidget* stringsEditor()
    {
        QWidget* sets = fromMenu("lessonEditorEntry");
        auto* options = sets ? sets->findChild<QAbstractButton*>(QStringLiteral("lessonSetOptionsHeader")) : nullptr;
        if (!options)
            return nullptr;
        options->setChecked(true);
        QTest::qWait(20);
        auto* editor = qobject_cast<UiEditorScreen*>(fromControl(sets, "editUiStringsEntry"));
        // The strings are read in the background; the rows made then are shown on the next turn
        // of the event loop.
        if (!editor || !QTest::qWaitFor([editor] { return !editor->isBusy(); }, 10000))
            return nullptr;
        QTest::qWait(50);
        return editor;
    }

    // The first lesson that has an exercise of `kind` (every lesson unlocked), opened.
    LessonDetailsScreen* lessonWith(std::optional<ExerciseType> kind)
    {
        const auto& lessons = LocalizationService::instance().lessons();
        for (const std::shared_ptr<Lesson>& lesson : lessons) {
            for (int i = 0; i < lesson->exercises.size(); ++i)
                StorageService::instance().setExerciseScore(lesson->lessonId, i, i == 0 ? lesson->totalScore() : 0);
        }
        auto* list = static_cast<LessonListScreen*>(home());
        list->refresh();
        for (qsizetype index = 0; index < lessons.size(); ++index) {
            const std::shared_ptr<Lesson>& lesson = lessons.at(index);
            const bool fits = !kind || std::any_of(lesson->exercises.begin(), lesson->exercises.end(),
                                                   [&](const Exercise& exercise) { return exercise.type == *kind; });
            if (!fits || lesson->isExamLesson())
                continue;
            if (!HomeLessonList::click(list, lesson->lessonId))
                return nullptr;
            QTest::qWait(30);
            return qobject_cast<LessonDetailsScreen*>(top());
        }
        return nullptr;
    }

    // An exercise of `kind`, opened from its tile.
    QWidget* exercise(ExerciseType kind)
    {
        LessonDetailsScreen* lesson = lessonWith(kind);
        if (!lesson)
            return nullptr;
        for (QWidget* tile : lesson->exerciseGrid()->tiles()) {
            if (tile->accessibleDescription().startsWith(exerciseTypeName(kind))) {
                QTest::mouseClick(tile, Qt::LeftButton);
                QTest::qWait(30);
                return top() != lesson ? top() : nullptr;
            }
        }
        return nullptr;
    }

    // Presses Tab until the focus comes back to where it started, checking every control it visits.
    // A control may keep the focus for several presses (a list steps through the words on its
    // cards first).
    void walk(QWidget* screen)
    {
        if (!screen->isAncestorOf(QApplication::focusWidget()))
            screen->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        QWidget* first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        bool left = false;
        for (int press = 0; press < 400; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(5);
            QWidget* stop = QApplication::focusWidget();
            ASSERT_NE(stop, nullptr);
            expectNamedAndRinged(stop);
            if (stop != first)
                left = true;
            else if (left)
                break;
        }
        EXPECT_TRUE(left) << "Tab reaches a second control";
    }

    void expectNamedAndRinged(QWidget* stop)
    {
        const std::string where = std::string(stop->metaObject()->className()) + " " + stop->objectName().toStdString() +
                                  " in " + (stop->parentWidget() ? stop->parentWidget()->objectName().toStdString() : "");
        EXPECT_FALSE(AccessibilityTree::nameOf(stop).trimmed().isEmpty()) << where << " has no name";
        FocusRing* ring = FocusRingController::instance()->ring();
        if (auto* list = qobject_cast<QAbstractItemView*>(stop)) {
            // A list marks its current row itself; on a screen that is one list the ring is never made.
            EXPECT_FALSE(ring && ring->isVisible()) << where << " is framed as a whole";
            if (list->model() && list->model()->rowCount() > 0) {
                EXPECT_TRUE(list->currentIndex().isValid()) << where << " has no current row to mark";
            }
            return;
        }
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible()) << where << " shows no ring";
        EXPECT_EQ(ring->control(), stop) << where;
        if (ring->isVisible() && ring->parentWidget()) {
            const QRect control(stop->mapTo(ring->parentWidget(), QPoint(0, 0)), stop->size());
            const QRect shown = control.intersected(ring->parentWidget()->rect());
            EXPECT_TRUE(ring->geometry().contains(shown)) << where << " lies outside its ring";
        }
    }

    TestEnvironment environment;
    QMainWindow window;
    MyApp* app = nullptr;
};

TEST_P(ScreenKeyboardWalk, EveryTabStopIsNamedAndRingedAndNothingHiddenIsRead)
{
    QWidget* screen = std::get<0>(GetParam()).open(*this);
    ASSERT_NE(screen, nullptr) << "the screen opened";
    const QList<AccessibilityTree::Node> hidden = AccessibilityTree::hiddenWithText(screen);
    EXPECT_TRUE(hidden.isEmpty()) << AccessibilityTree::describe(hidden);
    walk(screen);
}

const ScreenCase kScreens[] = {
    {"Home", [](ScreenKeyboardWalk& t) { return t.home(); }},
    {"Menu", [](ScreenKeyboardWalk& t) -> QWidget* { return t.menu(); }},
    {"Settings", [](ScreenKeyboardWalk& t) { return t.fromMenu("settingsEntry"); }},
    {"About", [](ScreenKeyboardWalk& t) { return t.fromMenu("aboutEntry"); }},
    {"Lesson", [](ScreenKeyboardWalk& t) -> QWidget* { return t.lessonWith(std::nullopt); }},
    {"FillIn", [](ScreenKeyboardWalk& t) { return t.exercise(ExerciseType::fill); }},
    {"MultipleChoice", [](ScreenKeyboardWalk& t) { return t.exercise(ExerciseType::options); }},
    {"Match", [](ScreenKeyboardWalk& t) { return t.exercise(ExerciseType::match); }},
    {"Rearrange", [](ScreenKeyboardWalk& t) { return t.exercise(ExerciseType::rearrange); }},
    {"Hearing", [](ScreenKeyboardWalk& t) { return t.exercise(ExerciseType::hearing); }},
    {"Dictionary", [](ScreenKeyboardWalk& t) { return t.fromMenu("dictionaryEntry"); }},
    {"AllTables", [](ScreenKeyboardWalk& t) { return t.fromMenu("allTablesEntry"); }},
    {"Table",
     [](ScreenKeyboardWalk& t) -> QWidget* {
         auto* tables = qobject_cast<AllTablesScreen*>(t.fromMenu("allTablesEntry"));
         return tables ? t.fromFirstRow(tables->list()) : nullptr;
     }},
    {"TableDrillSetup",
     [](ScreenKeyboardWalk& t) -> QWidget* {
         auto* tables = qobject_cast<AllTablesScreen*>(t.fromMenu("allTablesEntry"));
         return tables ? t.fromControl(t.fromFirstRow(tables->list()), "tryItButton") : nullptr;
     }},
    {"AllFlashcards", [](ScreenKeyboardWalk& t) { return t.fromMenu("allFlashcardsEntry"); }},
    {"Flashcards", [](ScreenKeyboardWalk& t) { return t.fromControl(t.lessonWith(std::nullopt), "flashcardsButton"); }},
    {"AllMiniStories", [](ScreenKeyboardWalk& t) { return t.fromMenu("allMiniStoriesEntry"); }},
    {"MiniStory",
     [](ScreenKeyboardWalk& t) -> QWidget* {
         auto* stories = qobject_cast<AllMiniStoriesScreen*>(t.fromMenu("allMiniStoriesEntry"));
         return stories ? t.fromFirstRow(stories->list()) : nullptr;
     }},
    {"LessonSetEditor", [](ScreenKeyboardWalk& t) { return t.fromMenu("lessonEditorEntry"); }},
    {"LessonEditor", [](ScreenKeyboardWalk& t) { return t.lessonEditor(); }},
    {"StringsEditor", [](ScreenKeyboardWalk& t) { return t.stringsEditor(); }},
};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenKeyboardWalk, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Dark" : "Light");
                         });
}  // namespace
