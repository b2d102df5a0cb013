/*
 * Lists the mini stories of one lesson and keeps stories_ as the screen's copy of them. The record
 * section shows that copy and hands each changed list to commit(), which saves it through
 * commitList() and replaces stories_. Opening a row pushes the story details screen. Because that
 * screen writes the lesson itself, the copy is reread from the lesson when it closes, and the list
 * is redrawn.
 */
#include "screens/editor/lesson_mini_stories_editor_screen.h"

#include "screens/editor/mini_story_details_editor_screen.h"
#include "widgets/editor_list_section.h"

#include <QVBoxLayout>

LessonMiniStoriesEditorScreen::LessonMiniStoriesEditorScreen(Lesson lesson, QString locale, QWidget* parent)
    : LessonItemsEditorScreen(std::move(lesson), std::move(locale), QStringLiteral("Edit Mini Stories"),
                              QStringLiteral("lessonMiniStoriesEditorScreen"), parent),
      stories_(this->lesson().miniStories.value_or(QList<MiniStory>()))
{
    addLessonHeading(body(), QStringLiteral("Mini Stories for Lesson: "));
    // Delete and move arrive at commit() as the whole new list plus its message; a row that is
    // opened goes to openStory().
    section_ = addRecordSection<MiniStory>(
        body(),
        {QStringLiteral("Mini Stories"), QStringLiteral("No mini stories found."), QStringLiteral("miniStories"),
         QStringLiteral("Add Mini Story"), QStringLiteral("Delete Mini Story"), QStringLiteral("Mini Story deleted successfully!")},
        stories_, [this](QList<MiniStory> stories, const QString& message) { return commit(std::move(stories), message); },
        [](const MiniStory& story) { return story.title; }, [this](int row) { openStory(row); });
    refreshLists();
}

void LessonMiniStoriesEditorScreen::refreshLists()
{
    QList<EditorListItem> items;
    for (const MiniStory& story : stories_)
        items.append({story.title, QStringLiteral("Lines: ") + QString::number(story.lines.size()), QStringLiteral("chat_bubble"),
                      QColor()});
    section_->setItems(std::move(items));
}

bool LessonMiniStoriesEditorScreen::commit(QList<MiniStory> stories, const QString& message)
{
    return commitList(&LessonChanges::miniStories, stories_, std::move(stories), message);
}

void LessonMiniStoriesEditorScreen::openStory(int row)
{
    // A row at or past the end becomes -1, and the details screen treats any index outside the
    // list as a new story.
    openNested(new MiniStoryDetailsEditorScreen(lesson(), locale(), row < stories_.size() ? row : -1), [this] {
        // The story editor saved on its own, so stories_ is reread from lesson() after
        // followStore() instead of being patched here.
        followStore();
        stories_ = lesson().miniStories.value_or(QList<MiniStory>());
        refreshLists();
    });
}
