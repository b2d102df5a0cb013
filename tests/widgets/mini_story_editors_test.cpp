/*
 * Drives the lesson mini-story editors through their screens and checks what reaches the saved
 * lesson JSON. SetUp registers a custom lesson with two stories and opens the mini-story list from
 * the lesson editor. Helpers open a story's detail screen by row, add a line through the inline
 * new-line form, and read the file's "mini_stories" array back. The tests cover adding a story and
 * its lines, editing one line twice, deleting a story or a line after a confirm dialog, moving a
 * line with Ctrl+Up, and when leaving a story asks about unsaved changes.
 */
#include "content_editor_fixture.h"

#include "screens/editor/lesson_mini_stories_editor_screen.h"
#include "screens/editor/mini_story_details_editor_screen.h"
#include "screens/editor/mini_story_line_editor_screen.h"

namespace {
// Story "One" has a single line whose notes are "greeting", and story "Two" has no lines. The
// tests depend on this order and on these values.
const QByteArray kLesson = R"({"lesson_id":"colours","lesson_name":"Colours","sort_order":1,"exercises":[],
  "mini_stories":[{"title":"One","lines":[{"speaker":"A","originalText":"Hola","translation":"Hi","notes":"greeting"}]},
                  {"title":"Two","lines":[]}]})";

class MiniStoryEditorsTest : public ContentEditorFixture {
protected:
    void SetUp() override
    {
        ContentEditorFixture::SetUp();
        customSet().file(QStringLiteral("en/colours.json"), kLesson);
        // The lesson file is written into the custom set before the set is opened, so the editor
        // starts from it.
        openCustomSet();
        list = openFromLessonEditor<LessonMiniStoriesEditorScreen>("editMiniStoriesEntry");
        // A fatal failure in SetUp makes gtest skip the test body, so every test may use `list`
        // without checking it.
        ASSERT_NE(list, nullptr);
    }

    // Returns whatever detail screen is on top after the click, which is null if none opened, so
    // callers assert on the result.
    MiniStoryDetailsEditorScreen* openStory(int row)
    {
        clickRow(list->storySection()->list(), row);
        return top<MiniStoryDetailsEditorScreen>();
    }

    // An empty notes argument still types an empty string into the notes field. When the original
    // text is empty, saving leaves the form open, as the first test shows.
    void addLine(MiniStoryDetailsEditorScreen* story, const QString& speaker, const QString& text, const QString& notes = {})
    {
        pressAdd(story->lineSection());
        type(story->field(QStringLiteral("newLineSpeaker")), speaker);
        type(story->field(QStringLiteral("newLineOriginalText")), text);
        type(story->field(QStringLiteral("newLineNotes")), notes);
        clickButton(story, "saveLineButton");
    }

    Json stories() const { return file()["mini_stories"]; }

    LessonMiniStoriesEditorScreen* list = nullptr;
};

TEST_F(MiniStoryEditorsTest, ANewStoryReachesTheLessonWithItsFirstLine)
{
    pressAdd(list->storySection());
    auto* story = top<MiniStoryDetailsEditorScreen>();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->appBar()->title(), QStringLiteral("Edit Mini Story: New Mini Story"));
    navigator->goBack();
    settle();
    EXPECT_EQ(top<LessonMiniStoriesEditorScreen>(), list) << "an untouched new story leaves without asking";
    EXPECT_EQ(list->storySection()->list()->count(), 2);

    pressAdd(list->storySection());
    story = top<MiniStoryDetailsEditorScreen>();
    // With both speaker and original text empty, saving is refused with a message and the form
    // stays visible.
    addLine(story, QString(), QString());
    EXPECT_EQ(message(), QStringLiteral("Original Text cannot be empty"));
    EXPECT_TRUE(story->newLineForm()->isVisible());
    // Only the original text is required. The first saved line appends the new story as the third
    // entry: the empty translation is stored as "" and the empty notes as null.
    addLine(story, QString(), QStringLiteral("Solo"));
    EXPECT_FALSE(story->newLineForm()->isVisible());
    EXPECT_EQ(stories().size(), 3u);
    EXPECT_EQ(stories()[2], JsonDocument::parse(
                                R"({"title":"New Mini Story","lines":[{"speaker":"","originalText":"Solo","translation":"","notes":null}]})"));
    addLine(story, QStringLiteral("B"), QStringLiteral("Otra"), QStringLiteral("n"));
    EXPECT_EQ(stories().size(), 3u) << "the second line goes into the same story";
    EXPECT_EQ(stories()[2]["lines"].size(), 2u);
    // After returning, the list row's subtitle counts the lines the story now holds.
    navigator->goBack();
    settle();
    EXPECT_EQ(list->storySection()->list()->item(2).subtitle, QStringLiteral("Lines: 2"));
}

TEST_F(MiniStoryEditorsTest, ALineEditorKeepsEarlierNotesAndTheSameStoryIsChangedInPlace)
{
    // Each round types empty notes, yet the earlier "greeting" survives, and the translation ends
    // as round 1's value. The story count staying at 2 shows that each save changes the existing
    // story rather than appending a new one.
    for (int round = 0; round < 2; ++round) {
        MiniStoryDetailsEditorScreen* story = openStory(0);
        ASSERT_NE(story, nullptr);
        clickRow(story->lineSection()->list(), 0);
        auto* line = top<MiniStoryLineEditorScreen>();
        ASSERT_NE(line, nullptr);
        type(line->field(QStringLiteral("translation")), QStringLiteral("Hello %1").arg(round));
        type(line->field(QStringLiteral("notes")), QString());
        click(line->floatingSaveButton());
        // Saving the line editor returns to the same detail screen instance, not to a new one.
        ASSERT_EQ(top<MiniStoryDetailsEditorScreen>(), story);
        navigator->goBack();
        settle();
    }
    ASSERT_EQ(stories().size(), 2u);
    EXPECT_EQ(stories()[0]["lines"][0]["translation"], "Hello 1");
    EXPECT_EQ(stories()[0]["lines"][0]["notes"], "greeting");
}

TEST_F(MiniStoryEditorsTest, ADeletedStoryStaysDeletedAndATitleIsSavedByTheSaveButton)
{
    clickRow(list->storySection()->list(), 0, EditorListDelegate::Button::Delete);
    EXPECT_EQ(dialog<ConfirmDialog>()->windowTitle(), QStringLiteral("Delete Mini Story"));
    confirmDeletion();
    EXPECT_EQ(message(), QStringLiteral("Mini Story deleted successfully!"));
    EXPECT_EQ(titles(list->storySection()->list()), QStringList{QStringLiteral("Two")});

    // After the deletion, row 0 is the former story "Two".
    MiniStoryDetailsEditorScreen* story = openStory(0);
    ASSERT_NE(story, nullptr);
    type(story->field(QStringLiteral("miniStoryTitle")), QStringLiteral("Dos"));
    navigator->goBack();
    settle();
    ASSERT_NE(story->discardDialog(), nullptr) << "a title not written yet is asked about";
    click(story->discardDialog()->cancelButton());
    // The floating save writes the typed title and returns straight to the list. The whole array
    // then holds only the renamed story.
    click(story->floatingSaveButton());
    EXPECT_EQ(top<LessonMiniStoriesEditorScreen>(), list);
    EXPECT_EQ(stories(), JsonDocument::parse(R"([{"title":"Dos","lines":[]}])"));
    EXPECT_EQ(titles(list->storySection()->list()), QStringList{QStringLiteral("Dos")});
}

TEST_F(MiniStoryEditorsTest, LinesAreDeletedAfterAskingAndMovedWithTheKeyboard)
{
    MiniStoryDetailsEditorScreen* story = openStory(0);
    ASSERT_NE(story, nullptr);
    // Story 0 now has "Hola" at row 0 and "Adiós" at row 1.
    addLine(story, QStringLiteral("B"), QStringLiteral("Adiós"));
    EditorListView* lines = story->lineSection()->list();
    lines->setFocus();
    lines->setCurrentRow(1);
    // Ctrl+Up on row 1 swaps the two lines, and the file reflects the swap at once. Row 1 is then
    // "Hola", which is the line deleted next.
    QTest::keyClick(lines, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(stories()[0]["lines"][0]["originalText"], "Adiós");
    clickRow(lines, 1, EditorListDelegate::Button::Delete);
    EXPECT_EQ(dialog<ConfirmDialog>()->windowTitle(), QStringLiteral("Delete Mini Story Line"));
    confirmDeletion();
    ASSERT_EQ(stories()[0]["lines"].size(), 1u);
    EXPECT_EQ(stories()[0]["lines"][0]["originalText"], "Adiós");
}
}  // namespace
