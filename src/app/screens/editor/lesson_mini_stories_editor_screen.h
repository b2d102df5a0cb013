#pragma once

#include "screens/editor/lesson_items_editor_screen.h"

// The mini stories of one lesson: listed with their number of lines, opened in the story editor
// (also to add one), deleted after a question, reordered. Delete and move are saved at once;
// after the story editor the list follows the store.
class LessonMiniStoriesEditorScreen : public LessonItemsEditorScreen {
    Q_OBJECT

public:
    LessonMiniStoriesEditorScreen(Lesson lesson, QString locale, QWidget* parent = nullptr);

    EditorListSection* storySection() const { return section_; }
    const QList<MiniStory>& stories() const { return stories_; }

protected:
    void refreshLists() override;

private:
    // The story editor for the story at row; -1 for a new story.
    void openStory(int row);
    bool commit(QList<MiniStory> stories, const QString& message = QString());

    QList<MiniStory> stories_;
    EditorListSection* section_;
};
