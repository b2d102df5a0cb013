// The lesson set editor's "Share Lesson" and "Delete Lesson" entries open the share dialog for the
// locale being edited and the delete dialog, over the editor.
#include "editor_fixture.h"

#include "screens/editor/delete_lesson_dialog.h"
#include "screens/editor/lesson_list_editor_screen.h"
#include "screens/editor/share_lesson_dialog.h"
#include "widgets/option_tile.h"

#include <QComboBox>

namespace {

// Each test starts in the editor of a custom lesson set that has English and German interface
// strings and one lesson per locale, with the lesson set options header already clicked open by
// SetUp.
class LessonSharingEntriesTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Each of the two locales gets a ui file and a lesson, and the share test switches between
        // exactly these two; only German carries its own title string.
        customSet()
            .uiJson(QStringLiteral("en"), kStrings)
            .uiJson(QStringLiteral("de"), R"({"app_title":"Deutsch"})")
            .lesson(QStringLiteral("en"), QStringLiteral("first"), 1, QStringLiteral("First"))
            .lesson(QStringLiteral("de"), QStringLiteral("erste"), 1, QStringLiteral("Erste"));
        openCustomSet();
        editor = push(new LessonListEditorScreen);
        // The share and delete entries are looked up after this click on the options header.
        click(editor->findChild<OptionTile*>(QStringLiteral("lessonSetOptionsHeader")));
    }

    // Switches the edited locale as a user would: it sets the row and also emits activated, which
    // setCurrentIndex alone does not emit, then settles. A failed ASSERT here returns only from
    // this helper, but the test is still marked failed.
    void editLocale(const QString& code)
    {
        QComboBox* selector = editor->localeSelector();
        const int row = selector->findData(code);
        ASSERT_GE(row, 0) << code.toStdString();
        selector->setCurrentIndex(row);
        Q_EMIT selector->activated(row);
        settle();
    }

    LessonListEditorScreen* editor = nullptr;
};

TEST_F(LessonSharingEntriesTest, ShareLessonOpensTheShareDialogForTheLocaleBeingEdited)
{
    // Both locales are run so that the dialog's language is seen to follow the edited locale;
    // rejecting and settling closes each dialog before the next round opens another.
    for (const QString& locale : {QStringLiteral("en"), QStringLiteral("de")}) {
        editLocale(locale);
        auto* entry = editor->findChild<OptionTile*>(QStringLiteral("shareLessonEntry"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->accessibleName(), QStringLiteral("Share Lesson"));
        click(entry);
        auto* share = dialog<ShareLessonDialog>();
        ASSERT_NE(share, nullptr) << locale.toStdString();
        EXPECT_EQ(share->language(), locale);
        EXPECT_EQ(share->parentWidget(), editor) << "its messages show on the editor";
        share->reject();
        settle();
    }
}

// No locale is chosen first, so the entry is used in the state SetUp leaves the editor in.
TEST_F(LessonSharingEntriesTest, DeleteLessonOpensTheDeleteDialog)
{
    auto* entry = editor->findChild<OptionTile*>(QStringLiteral("deleteSharedLessonEntry"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->accessibleName(), QStringLiteral("Delete Lesson"));
    click(entry);
    auto* withdraw = dialog<DeleteLessonDialog>();
    ASSERT_NE(withdraw, nullptr);
    EXPECT_EQ(withdraw->windowTitle(), QStringLiteral("Delete Lesson"));
    EXPECT_EQ(withdraw->parentWidget(), editor);
}

}  // namespace
