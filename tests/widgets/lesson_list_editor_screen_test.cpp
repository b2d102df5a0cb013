/*
 * Tests the lesson list editor screen on top of EditorFixture, which supplies a custom set folder
 * (customSet, root), a navigator with push and top, lookups for dialogs and messages, and settle.
 * SetUp writes an English locale with two lessons in reverse sort order and a German locale with
 * one. Each test opens the set, pushes the editor and drives it through the locale selector, the
 * options tiles, row buttons or the keyboard. It then checks the screen, the files under root()
 * and the LocalizationService and StorageService singletons, whose state carries across each
 * test's steps.
 */
#include "editor_fixture.h"

#include "io/asset_bundle.h"
#include "models/lesson.h"
#include "screens/editor/lesson_editor_screen.h"
#include "screens/editor/lesson_list_editor_screen.h"
#include "screens/editor/ui_editor_screen.h"
#include "screens/error_loading_lessons_dialog.h"
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "services/error_log_service.h"
#include "widgets/confirm_dialog.h"
#include "widgets/editor_list_section.h"
#include "widgets/editor_list_view.h"
#include "widgets/form_field.h"
#include "widgets/locale_item_delegate.h"
#include "widgets/option_tile.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

namespace {
class LessonListEditorScreenTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The "en" lessons are written with sortOrder 2 before sortOrder 1. A list reading First,
        // Second therefore shows ordering by sortOrder, not by creation order.
        customSet()
            .uiJson(QStringLiteral("en"), kStrings)
            .uiJson(QStringLiteral("de"), R"({"app_title":"Deutsch"})")
            .lesson(QStringLiteral("en"), QStringLiteral("second"), 2, QStringLiteral("Second"))
            .lesson(QStringLiteral("en"), QStringLiteral("first"), 1, QStringLiteral("First"))
            .lesson(QStringLiteral("de"), QStringLiteral("erste"), 1, QStringLiteral("Erste"));
    }

    // push returns the screen it pushed, typed, so tests can inspect it straight away.
    LessonListEditorScreen* openEditor() { return push(new LessonListEditorScreen); }

    // Reads each row's title from the list in shown order, so order checks compare what the user
    // sees.
    static QStringList titles(const LessonListEditorScreen* screen)
    {
        QStringList shown;
        for (int row = 0; row < screen->lessonList()->count(); ++row)
            shown.append(screen->lessonList()->item(row).title);
        return shown;
    }
    static void expandOptions(LessonListEditorScreen* screen)
    {
        // The options panel starts collapsed, so tests that use an option tile click this header
        // first.
        click(screen->findChild<OptionTile*>(QStringLiteral("lessonSetOptionsHeader")));
    }
    // A failed ASSERT_GE here returns only from this helper, and the calling test keeps running.
    // Because setCurrentIndex alone does not emit activated, the signal is emitted by hand, then
    // settle lets the screen switch locale.
    void chooseLocale(LessonListEditorScreen* screen, const QString& code)
    {
        QComboBox* selector = screen->localeSelector();
        const int row = selector->findData(code);
        ASSERT_GE(row, 0) << code.toStdString();
        selector->setCurrentIndex(row);
        Q_EMIT selector->activated(row);
        settle();
    }
    void clickRowButton(LessonListEditorScreen* screen, int row, EditorListDelegate::Button button)
    {
        EditorListView* list = screen->lessonList();
        // Clicks the centre of the row's button rectangle on the viewport, which is the widget
        // that receives the list's mouse events.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->buttonRect(row, button).center());
        settle();
    }
};

TEST_F(LessonListEditorScreenTest, OpensFromTheMenuOnEnglishWithTheLessonsInOrder)
{
    // The override makes the set open in German. The test then checks that opening the editor from
    // the menu switches the service to English.
    StorageService::instance().setLocaleOverride(QStringLiteral("de"));
    openCustomSet();
    ASSERT_EQ(LocalizationService::instance().currentLocale(), QStringLiteral("de"));
    auto* home = push(new LessonListScreen);
    home->drawer()->openDrawer();
    click(home->drawer()->findChild<QPushButton*>(QStringLiteral("lessonEditorEntry")));

    auto* screen = top<LessonListEditorScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(LocalizationService::instance().currentLocale(), QStringLiteral("en"));
    EXPECT_EQ(screen->appBar()->title(), QStringLiteral("Editing Lessons for en"));
    EXPECT_EQ(titles(screen), (QStringList{QStringLiteral("First"), QStringLiteral("Second")}));
    // Opening the editor pushes it above the home screen without closing the drawer.
    EXPECT_FALSE(home->drawer()->isHidden()) << "the menu stays open underneath";
    EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("shareLessonEntry")), nullptr);
    EXPECT_NE(screen->findChild<QWidget*>(QStringLiteral("deleteSharedLessonEntry")), nullptr);
    EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("readOnlyNotice"))->isVisible());
}

TEST_F(LessonListEditorScreenTest, ShowsTheLoadErrorsOnceAndClearsTheLog)
{
    // A file that is not valid JSON in "en" produces one load error each time English is read.
    customSet().file(QStringLiteral("en/broken.json"), "{ not json");
    StorageService::instance().setLocaleOverride(QStringLiteral("de"));
    openCustomSet();
    ErrorLogService::instance().clearErrors();  // as the home screen does once it has shown them
    openEditor();  // switches to English, which reads the broken file again
    auto* errors = dialog<ErrorLoadingLessonsDialog>();
    ASSERT_NE(errors, nullptr);
    ASSERT_EQ(errors->shownEntries().size(), 1);
    EXPECT_TRUE(errors->shownEntries().first().contains(QStringLiteral("in lesson file")));
    // The shown error omits the set's absolute folder path.
    EXPECT_FALSE(errors->shownEntries().first().contains(root()));
    // Showing the errors clears the log, so the same errors are not shown twice.
    EXPECT_TRUE(ErrorLogService::instance().getErrors().isEmpty());
}

TEST_F(LessonListEditorScreenTest, TheSelectorListsEveryLanguageCurrentFirstThenInstalled)
{
    customSet().uiJson(QStringLiteral("ar"), R"({"app_title":"Arabic"})");
    openCustomSet();
    auto* screen = openEditor();
    const QStringList order = screen->localeOrder();
    // The 16 entries start with the current locale, then the installed ones in alphabetical order
    // ("ar", "de"), then the languages that are not installed.
    ASSERT_EQ(order.size(), 16);
    EXPECT_EQ(order.mid(0, 3), (QStringList{QStringLiteral("en"), QStringLiteral("ar"), QStringLiteral("de")}));
    EXPECT_EQ(order.mid(3, 3), (QStringList{QStringLiteral("bg"), QStringLiteral("cs"), QStringLiteral("el")}));
    QComboBox* selector = screen->localeSelector();
    EXPECT_EQ(selector->currentText(), QStringLiteral("English"));
    // kAvailableRole is true for row 1 ("ar", installed) and false for row 3 ("bg", not
    // installed); the delegate draws these differently.
    EXPECT_TRUE(selector->itemData(1, LocaleItemDelegate::kAvailableRole).toBool());
    EXPECT_FALSE(selector->itemData(3, LocaleItemDelegate::kAvailableRole).toBool());

    chooseLocale(screen, QStringLiteral("de"));
    EXPECT_EQ(screen->appBar()->title(), QStringLiteral("Editing Lessons for de"));
    EXPECT_EQ(titles(screen), QStringList{QStringLiteral("Erste")});
    // After switching, "de" moves to the front and "en" joins the installed group: de, ar, en.
    EXPECT_EQ(screen->localeOrder().mid(0, 3), (QStringList{QStringLiteral("de"), QStringLiteral("ar"), QStringLiteral("en")}));
}

TEST_F(LessonListEditorScreenTest, AMissingLocaleIsOfferedForInstallation)
{
    openCustomSet();
    auto* screen = openEditor();

    chooseLocale(screen, QStringLiteral("fr"));
    auto* ask = dialog<ConfirmDialog>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->windowTitle(), QStringLiteral("Locale Not Found"));
    EXPECT_EQ(ask->findChild<QLabel*>(QStringLiteral("dialogText"))->text(),
              QStringLiteral("This localization (fr) does not exist. Would you like to install it?"));
    // Cancelling keeps English and its two lessons, and creates no "fr" folder.
    click(ask->cancelButton());
    EXPECT_EQ(LocalizationService::instance().currentLocale(), QStringLiteral("en"));
    EXPECT_EQ(titles(screen).size(), 2);
    EXPECT_FALSE(QDir(root() + QStringLiteral("/fr")).exists());

    chooseLocale(screen, QStringLiteral("fr"));
    click(dialog<ConfirmDialog>()->confirmButton());
    EXPECT_EQ(message(), QStringLiteral("Locale FR installed successfully!"));
    EXPECT_EQ(LocalizationService::instance().currentLocale(), QStringLiteral("fr"));
    // A new locale gets a copy of the bundled English ui.json, and no lessons, hence the empty
    // label below.
    EXPECT_EQ(FolderTree::readBytes(root() + QStringLiteral("/fr/ui.json")), AssetBundle::read(QStringLiteral("assets/en/ui.json")));
    EXPECT_TRUE(screen->installedLocales().contains(QStringLiteral("fr")));
    EXPECT_EQ(screen->localeOrder().first(), QStringLiteral("fr"));
    EXPECT_TRUE(screen->localeSelector()->itemData(0, LocaleItemDelegate::kAvailableRole).toBool()) << "now green";
    EXPECT_TRUE(screen->lessonSection()->emptyLabel()->isVisible());
}

TEST_F(LessonListEditorScreenTest, InstallingOnTheBuiltInSetFailsAndReturns)
{
    // Loading with no path selects the built-in set, which the editor shows as read-only.
    // Installing a locale there fails with a message and leaves English in place.
    LocalizationService::instance().load(std::nullopt);
    auto* screen = openEditor();
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("readOnlyNotice"))->isVisible());
    chooseLocale(screen, QStringLiteral("fr"));
    click(dialog<ConfirmDialog>()->confirmButton());
    EXPECT_EQ(message(), QStringLiteral("Failed to install locale: Exception: Cannot install locale: customBasePath is not set."));
    EXPECT_EQ(LocalizationService::instance().currentLocale(), QStringLiteral("en"));
    EXPECT_GE(screen->lessonList()->count(), 3);
}

TEST_F(LessonListEditorScreenTest, AddNewLessonOpensTheEditorWithAFreshLesson)
{
    openCustomSet();
    auto* screen = openEditor();
    EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("lessonSetOptions"))->isVisible()) << "collapsed at first";
    expandOptions(screen);
    EXPECT_EQ(screen->findChild<OptionTile*>(QStringLiteral("editUiStringsEntry"))->subtitle(),
              QStringLiteral("Edit UI strings for en"));
    click(screen->findChild<OptionTile*>(QStringLiteral("addLessonEntry")));

    auto* editor = top<LessonEditorScreen>();
    ASSERT_NE(editor, nullptr);
    const Lesson& lesson = editor->currentLesson();
    // New ids are "new_lesson_" followed by exactly 13 digits; the failure message prints the
    // actual id.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^new_lesson_\\d{13}$")).match(lesson.lessonId).hasMatch())
        << lesson.lessonId.toStdString();
    EXPECT_EQ(lesson.lessonName, QStringLiteral("New Lesson"));
    EXPECT_EQ(lesson.sortOrder, 999);
    EXPECT_FALSE(lesson.filePath.has_value());
    EXPECT_EQ(editor->field(QStringLiteral("sortOrder"))->text(), QStringLiteral("999"));
    // The new lesson exists only in the editor until saved, so the service still holds two
    // lessons.
    EXPECT_EQ(LocalizationService::instance().lessons().size(), 2) << "not in the store before it is saved";
}

TEST_F(LessonListEditorScreenTest, EditUiStringsOpensTheStringsOfTheShownLocale)
{
    openCustomSet();
    auto* screen = openEditor();
    chooseLocale(screen, QStringLiteral("de"));
    expandOptions(screen);
    click(screen->findChild<OptionTile*>(QStringLiteral("editUiStringsEntry")));
    auto* strings = top<UiEditorScreen>();
    ASSERT_NE(strings, nullptr);
    // The strings editor opens for the locale shown in the selector ("de"), not for the first one
    // the editor opened on.
    EXPECT_EQ(strings->locale(), QStringLiteral("de"));
}

TEST_F(LessonListEditorScreenTest, DeletingAsksAndThenRemovesTheFile)
{
    openCustomSet();
    auto* screen = openEditor();
    // Row 0 is "First" after sorting. Cancelling keeps its file; confirming deletes it without
    // showing any message.
    clickRowButton(screen, 0, EditorListDelegate::Button::Delete);
    auto* ask = dialog<ConfirmDialog>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->windowTitle(), QStringLiteral("Confirm Deletion"));
    EXPECT_EQ(ask->findChild<QLabel*>(QStringLiteral("dialogText"))->text(),
              QStringLiteral("Are you sure you want to delete \"First\"?"));
    click(ask->cancelButton());
    EXPECT_TRUE(QFile::exists(enFile(QStringLiteral("first.json"))));

    clickRowButton(screen, 0, EditorListDelegate::Button::Delete);
    click(dialog<ConfirmDialog>()->confirmButton());
    EXPECT_FALSE(QFile::exists(enFile(QStringLiteral("first.json"))));
    EXPECT_EQ(titles(screen), QStringList{QStringLiteral("Second")});
    EXPECT_EQ(message(), QString());
}

TEST_F(LessonListEditorScreenTest, RefusedDeletionsAreShownNotSwallowed)
{
    // These files' names do not match their lesson ids. "Named", with sortOrder 0, sorts to row 0.
    customSet()
        .file(QStringLiteral("en/01_other_name.json"),
              LessonSetBuilder::minimalLessonJson(QStringLiteral("named"), 0, QStringLiteral("Named")))
        .file(QStringLiteral("en/02_vanishing.json"),
              LessonSetBuilder::minimalLessonJson(QStringLiteral("vanishing"), 1, QStringLiteral("Vanishing")));
    openCustomSet();
    auto* screen = openEditor();
    ASSERT_EQ(titles(screen).first(), QStringLiteral("Named"));
    clickRowButton(screen, 0, EditorListDelegate::Button::Delete);
    click(dialog<ConfirmDialog>()->confirmButton());
    EXPECT_EQ(message(), QString()) << "a lesson kept in a file of another name is deleted too";
    EXPECT_FALSE(QFile::exists(enFile(QStringLiteral("01_other_name.json"))));

    // The test deletes the next row's file behind the screen's back, so deleting that row from the
    // list is refused with a message naming the folder.
    ASSERT_TRUE(QFile::remove(enFile(QStringLiteral("02_vanishing.json"))));
    clickRowButton(screen, 0, EditorListDelegate::Button::Delete);
    click(dialog<ConfirmDialog>()->confirmButton());
    EXPECT_EQ(message(), QStringLiteral("Lesson not deleted: its file is no longer in the folder en."));

    // Switches the service to the built-in set while this screen stays open. Pressing Delete on
    // the focused list then asks the same question as the row button, and its failure is reported
    // as a message.
    LocalizationService::instance().load(std::nullopt);
    screen->lessonList()->setFocus();
    LocalizationService::instance().switchLocale(QStringLiteral("en"));
    screen->lessonList()->setCurrentIndex(screen->lessonList()->model()->index(0, 0));
    QTest::keyClick(screen->lessonList(), Qt::Key_Delete);
    settle();
    click(dialog<ConfirmDialog>()->confirmButton());
    EXPECT_EQ(message(), QStringLiteral("Failed to delete lesson: Exception: Cannot delete lesson: customBasePath is not set."));
}

TEST_F(LessonListEditorScreenTest, ALocaleWithoutLessonsSaysSo)
{
    customSet().uiJson(QStringLiteral("ru"), R"({"app_title":"Russian"})");
    openCustomSet();
    auto* screen = openEditor();
    chooseLocale(screen, QStringLiteral("ru"));
    QLabel* empty = screen->lessonSection()->emptyLabel();
    EXPECT_TRUE(empty->isVisible());
    EXPECT_FALSE(screen->lessonList()->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("No lessons found for this locale."));
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("lessonSetOptionsCard"))->isVisible());
}

TEST_F(LessonListEditorScreenTest, ResetRestoresOnlyTheBuiltInEnglishLessons)
{
    // An extra audio file and a stray top-level file must both vanish on reset.
    customSet().file(QStringLiteral("en/audio/clip.mp3"), "mp3").file(QStringLiteral("stray.txt"), "x");
    openCustomSet();
    // A stored score for "first" lets the test show that reset sets scores back to 0.
    StorageService::instance().setExerciseScore(QStringLiteral("first"), 0, 3);
    auto* screen = openEditor();
    expandOptions(screen);
    click(screen->findChild<OptionTile*>(QStringLiteral("resetLessonSetEntry")));
    auto* ask = dialog<ConfirmDialog>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->windowTitle(), QStringLiteral("Confirm Reset"));
    click(ask->confirmButton());

    EXPECT_EQ(message(), QStringLiteral("Lesson set reset successfully!"));
    FolderTree::Files expected;
    for (const QString& key : AssetBundle::manifest()) {
        if (key.startsWith(QStringLiteral("assets/en/")))
            expected.insert(QStringLiteral("en/") + QFileInfo(key).fileName(), AssetBundle::read(key));
    }
    const FolderTree::Files installed = FolderTree::read(root());
    EXPECT_EQ(installed.keys(), expected.keys());
    EXPECT_EQ(installed.value(QStringLiteral("en/01_greetings.json")), expected.value(QStringLiteral("en/01_greetings.json")));
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("first"), 0), 0);
    // Reset keeps the same folder as the custom set and reloads it in English.
    EXPECT_EQ(StorageService::instance().getCustomLessonSetPath(), root());
    EXPECT_EQ(LocalizationService::instance().customBasePath(), root());
    EXPECT_EQ(LocalizationService::instance().currentLocale(), QStringLiteral("en"));
    EXPECT_EQ(screen->lessonList()->count(), LocalizationService::instance().lessons().size());
    EXPECT_EQ(screen->installedLocales(), QStringList{QStringLiteral("en")});
}

TEST_F(LessonListEditorScreenTest, TheListOffersItsActionsToKeyboardAndScreenReaders)
{
    openCustomSet();
    auto* screen = openEditor();
    EditorListView* list = screen->lessonList();
    list->setFocus();
    // Makes row 1 ("Second") current. The list then shows edit and delete buttons for that row,
    // named for it, for screen readers.
    list->setCurrentIndex(list->model()->index(1, 0));
    settle();
    QToolButton* edit = list->currentEditButton();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->accessibleName(), QStringLiteral("Edit Second"));
    EXPECT_EQ(list->currentDeleteButton()->accessibleName(), QStringLiteral("Delete Second"));
    // Return opens the current row in the lesson editor, as the edit button does after the editor
    // is popped.
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    auto* editor = top<LessonEditorScreen>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentLesson().lessonId, QStringLiteral("second"));
    navigator->pop();
    settle();
    click(list->currentEditButton());
    ASSERT_NE(top<LessonEditorScreen>(), nullptr);
    EXPECT_EQ(top<LessonEditorScreen>()->currentLesson().lessonId, QStringLiteral("second"));
}
TEST_F(LessonListEditorScreenTest, EscapeClosesAnOpenDropDownBeforeItLeavesTheScreen)
{
    openCustomSet();
    // A plain widget under the editor gives the navigator something to return to when Escape
    // leaves the screen.
    push(new QWidget);
    auto* screen = openEditor();
    screen->localeSelector()->setFocus();
    screen->localeSelector()->showPopup();
    settle();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // The first Escape goes to the open popup and only closes it; the editor stays on top.
    QTest::keyClick(popup, Qt::Key_Escape);
    settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(top<LessonListEditorScreen>(), screen);
    // With the popup closed, Escape on the selector pops the editor screen.
    QTest::keyClick(screen->localeSelector(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(top<LessonListEditorScreen>(), nullptr) << "with the list closed, Escape goes back";
}
}  // namespace
