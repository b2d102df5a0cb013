/*
 * Builds the lesson editor's entries, and all five carry a factory, so every entry is shown.
 * factoryOf() turns a screen type into a function that constructs it from the lesson and locale,
 * without a parent widget. The list order is the order the entries appear in.
 */
#include "screens/editor/lesson_sub_editors.h"

#include "models/lesson.h"
#include "screens/editor/lesson_buttons_editor_screen.h"
#include "screens/editor/lesson_exercises_editor_screen.h"
#include "screens/editor/lesson_flashcards_editor_screen.h"
#include "screens/editor/lesson_mini_stories_editor_screen.h"
#include "screens/editor/lesson_tables_editor_screen.h"

namespace {
// Screen must be constructible from a Lesson and a QString; the tables and mini stories screens
// take both by value, so the lesson is copied into the new screen.
template <typename Screen>
LessonSubEditor::Factory factoryOf()
{
    return [](const Lesson& lesson, const QString& locale) -> QWidget* { return new Screen(lesson, locale); };
}
}  // namespace

// An entry without a factory stays hidden.
QList<LessonSubEditor> LessonSubEditors::entries()
{
    return {
        {QStringLiteral("Edit Tables"), QStringLiteral("table_chart"), QStringLiteral("editTablesEntry"), factoryOf<LessonTablesEditorScreen>()},
        {QStringLiteral("Edit Exercises"), QStringLiteral("quiz"), QStringLiteral("editExercisesEntry"), factoryOf<LessonExercisesEditorScreen>()},
        {QStringLiteral("Edit Flashcards"), QStringLiteral("style"), QStringLiteral("editFlashcardsEntry"), factoryOf<LessonFlashcardsEditorScreen>()},
        {QStringLiteral("Edit Mini Stories"), QStringLiteral("chat_bubble"), QStringLiteral("editMiniStoriesEntry"), factoryOf<LessonMiniStoriesEditorScreen>()},
        {QStringLiteral("Edit Buttons"), QStringLiteral("volume_up"), QStringLiteral("editButtonsEntry"), factoryOf<LessonButtonsEditorScreen>()},
    };
}
