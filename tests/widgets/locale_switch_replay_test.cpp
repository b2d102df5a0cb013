// Replays the history after which the application once died opening an exercise tile: the
// interface language switched to German and back, languages the lesson set lacks tried in
// Settings, words spoken, then every kind of exercise opened and left, over and over, with a
// stand-in screen reader reading the window after every step. Run under the sanitizers
// (make test-asan), any use of freed memory on these paths stops the test.
#include "app_main.h"
#include "home_lesson_list.h"
#include "models/lesson.h"
#include "my_app.h"
#include "providers/exam_provider.h"
#include "screens/lesson_details_screen.h"
#include "screens/lesson_list_screen.h"
#include "screens/settings_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/test_environment.h"
#include "widgets/exercise_tile_grid.h"
#include "widgets/navigator.h"
#include "widgets/rich_text_view.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Reads the window as a screen reader does: after every step it walks the accessibility tree,
// reading each object's name, role, state and place, and asks again about objects it met before
// (by their ids, which must then lead to a live object or to nothing). Where the platform lets
// accessibility be switched on, it also reads the object of every accessibility event at once.
class StandInScreenReader {
public:
    StandInScreenReader()
    {
        instance() = this;
        previousHandler_ = QAccessible::installUpdateHandler(&onEvent);
        QAccessible::setActive(true);
    }
    ~StandInScreenReader()
    {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(previousHandler_);
        instance() = nullptr;
    }

    void look(QWidget* window)
    {
        walk(QAccessible::queryAccessibleInterface(window), 0);
        for (const QAccessible::Id id : std::as_const(met_))
            read(QAccessible::accessibleInterface(id));
    }
    int objectsRead() const { return objectsRead_; }

private:
    static StandInScreenReader*& instance()
    {
        static StandInScreenReader* reader = nullptr;
        return reader;
    }

    void read(QAccessibleInterface* node)
    {
        if (!node || !node->isValid())
            return;
        ++objectsRead_;
        (void)node->text(QAccessible::Name);
        (void)node->text(QAccessible::Description);
        (void)node->text(QAccessible::Value);
        (void)node->role();
        (void)node->state();
        (void)node->rect();
        (void)node->parent();
    }

    void walk(QAccessibleInterface* node, int depth)
    {
        if (!node || !node->isValid() || depth > 24)
            return;
        read(node);
        met_.append(QAccessible::uniqueId(node));
        if (met_.size() > 400)
            met_.removeFirst();
        const int children = node->childCount();
        for (int i = 0; i < children && i < 80; ++i)
            walk(node->child(i), depth + 1);
    }

    static void onEvent(QAccessibleEvent* event)
    {
        if (instance())
            instance()->read(event->accessibleInterface());
    }

    QAccessible::UpdateHandler previousHandler_;
    QList<QAccessible::Id> met_;
    int objectsRead_ = 0;
};

class LocaleSwitchReplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        environment.preferences().setString(QStringLiteral("locale_override"), QStringLiteral("en"));
        ASSERT_EQ(runApp(environment.registry(), window).state, StartupOutcome::State::Running);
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

    Navigator& navigator() { return app->navigator(); }
    QWidget* top() { return navigator().top(); }

    // Every lesson counts as complete, so that none is locked.
    void unlockAllLessons()
    {
        for (const std::shared_ptr<Lesson>& lesson : LocalizationService::instance().lessons()) {
            for (int i = 0; i < lesson->exercises.size(); ++i)
                StorageService::instance().setExerciseScore(lesson->lessonId, i, i == 0 ? lesson->totalScore() : 0);
        }
        if (auto* home = qobject_cast<LessonListScreen*>(navigator().widget(0)))
            home->refresh();
    }

    // Lets the step take effect, then lets the screen reader look.
    void settle(int milliseconds = 15)
    {
        QTest::qWait(milliseconds);
        reader.look(&window);
    }

    void openSettingsFromTheMenu()
    {
        // Slower under the sanitizers: the home screen may still be laying itself out, and a click
        // that arrives before the menu button has its place is lost; the menu is asked for again.
        QToolButton* menuButton = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                menuButton = top()->findChild<QToolButton*>(QStringLiteral("menuButton"));
                return menuButton && menuButton->isVisible() && !menuButton->size().isEmpty();
            },
            10000));
        QPushButton* entry = nullptr;
        const auto entryShown = [&] {
            entry = top()->findChild<QPushButton*>(QStringLiteral("settingsEntry"));
            return entry && entry->isVisible();
        };
        for (int attempt = 0; attempt < 3 && !entryShown(); ++attempt) {
            QTest::mouseClick(menuButton, Qt::LeftButton);
            settle(250);  // the menu slides in
            if (QTest::qWaitFor(entryShown, 5000))
                break;
        }
        ASSERT_TRUE(entryShown());
        QTest::mouseClick(entry, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<SettingsScreen*>(top()) != nullptr; }, 10000));
        settle();
    }

    // Opens the drop-down and clicks a language in its list, as with the mouse.
    void chooseLanguage(const QString& code)
    {
        auto* settings = qobject_cast<SettingsScreen*>(top());
        ASSERT_NE(settings, nullptr);
        QComboBox* field = settings->localeField();
        field->showPopup();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        QAbstractItemView* list = field->view();
        const QModelIndex row = list->model()->index(field->findData(code), 0);
        list->scrollTo(row);
        settle();
        const QPoint point = list->visualRect(row).center();
        QTest::mouseMove(list->viewport(), point);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
        settle();
        if (QApplication::activePopupWidget())
            field->hidePopup();
    }

    void pressEscape()
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : top(), Qt::Key_Escape);
        settle();
    }

    void back()
    {
        if (auto* button = top()->findChild<QToolButton*>(QStringLiteral("appBarBack")))
            QTest::mouseClick(button, Qt::LeftButton);
        settle();
        // An exam lesson asks before it lets the learner go.
        if (auto* dialog = top()->findChild<QDialog*>(QStringLiteral("examLeaveDialog")); dialog && dialog->isVisible())
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirmButton")), Qt::LeftButton);
        settle();
    }

    void openLesson(int index)
    {
        ASSERT_NE(qobject_cast<LessonListScreen*>(top()), nullptr);
        const std::shared_ptr<Lesson> lesson = LocalizationService::instance().lessons().at(index);
        ASSERT_TRUE(HomeLessonList::click(top(), lesson->lessonId)) << "lesson " << index;
        settle();
        if (auto* dialog = top()->findChild<QDialog*>(QStringLiteral("examNameDialog")); dialog && dialog->isVisible()) {
            dialog->findChild<QLineEdit*>(QStringLiteral("studentNameField"))->setText(QStringLiteral("Ann"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("takeItButton")), Qt::LeftButton);
            settle(30);
        }
        ASSERT_NE(qobject_cast<LessonDetailsScreen*>(top()), nullptr)
            << "lesson " << index << " " << lesson->lessonName.toStdString() << ", top "
            << top()->metaObject()->className();
    }

    void speakAWord()
    {
        auto* content = top()->findChild<RichTextView*>(QStringLiteral("lessonContent"));
        ASSERT_NE(content, nullptr);
        for (int element = 0; element < content->customElementCount(); ++element) {
            if (content->customElementKind(element) == QStringLiteral("tts")) {
                QTest::mouseClick(content, Qt::LeftButton, {}, content->customElementRect(element).center());
                break;
            }
        }
        for (QPushButton* button : top()->findChildren<QPushButton*>(QStringLiteral("speakButton"))) {
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        }
        settle();
    }

    // Opens each tile of the lesson shown, touches the first control of the question and leaves.
    void openEveryExercise()
    {
        auto* lesson = qobject_cast<LessonDetailsScreen*>(top());
        ASSERT_NE(lesson, nullptr);
        ASSERT_NE(lesson->exerciseGrid(), nullptr);
        const int tiles = int(lesson->exerciseGrid()->tiles().size());
        for (int tile = 0; tile < tiles; ++tile) {
            QWidget* target = lesson->exerciseGrid()->tiles().at(tile);
            if (!target->isEnabled())
                continue;
            QTest::mouseClick(target, Qt::LeftButton);
            settle(30);
            ASSERT_NE(top(), lesson) << "tile " << tile << " opened its exercise";
            if (QWidget* focus = QApplication::focusWidget(); focus && top()->isAncestorOf(focus))
                QTest::keyClick(focus, Qt::Key_Space);
            settle(30);
            back();
            ASSERT_EQ(top(), lesson);
        }
    }

    TestEnvironment environment;
    QMainWindow window;
    MyApp* app = nullptr;
    StandInScreenReader reader;
};

TEST_F(LocaleSwitchReplayTest, SwitchingLanguagesSpeakingAndOpeningEveryExerciseAgainAndAgain)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        openSettingsFromTheMenu();
        for (const char* code : {"de", "en", "ru", "it", "pl", "de", "en"}) {
            const QString chosen = QString::fromLatin1(code);
            const QString before = LocalizationService::instance().currentLocale();
            chooseLanguage(chosen);
            // The set has German and English; any other choice is refused and changes nothing.
            const bool available = chosen == QStringLiteral("de") || chosen == QStringLiteral("en");
            ASSERT_EQ(LocalizationService::instance().currentLocale(), available ? chosen : before) << code;
            ASSERT_FALSE(LocalizationService::instance().lessons().isEmpty()) << code;
        }
        ASSERT_EQ(LocalizationService::instance().currentLocale(), QStringLiteral("en"));
        pressEscape();
        ASSERT_NE(qobject_cast<LessonListScreen*>(top()), nullptr);

        const int lessons = int(LocalizationService::instance().lessons().size());
        for (int lesson = 0; lesson < lessons; ++lesson) {
            unlockAllLessons();  // opening exercises resets their scores, which locks the next lesson
            openLesson(lesson);
            speakAWord();
            openEveryExercise();
            back();
            ASSERT_NE(qobject_cast<LessonListScreen*>(top()), nullptr);
        }
    }
    EXPECT_EQ(navigator().depth(), 1);
    EXPECT_FALSE(ExamProvider::instance().isRunning());
    EXPECT_GT(reader.objectsRead(), 1000);
    EXPECT_FALSE(environment.speech().calls.filter(QStringLiteral("speak:")).isEmpty());
}
}  // namespace
