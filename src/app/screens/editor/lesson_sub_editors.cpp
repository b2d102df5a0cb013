#include "screens/editor/lesson_sub_editors.h"

// A sub-editor plugs in by giving its entry a factory, for example
//     [](const Lesson& lesson, const QString& locale) { return new LessonTablesEditorScreen(lesson, locale); }
// Until then its entry stays hidden.
QList<LessonSubEditor> LessonSubEditors::entries()
{
    return {
        {QStringLiteral("Edit Tables"), QStringLiteral("table_chart"), QStringLiteral("editTablesEntry"), {}},
        {QStringLiteral("Edit Exercises"), QStringLiteral("quiz"), QStringLiteral("editExercisesEntry"), {}},
        {QStringLiteral("Edit Flashcards"), QStringLiteral("style"), QStringLiteral("editFlashcardsEntry"), {}},
        {QStringLiteral("Edit Mini Stories"), QStringLiteral("chat_bubble"), QStringLiteral("editMiniStoriesEntry"), {}},
        {QStringLiteral("Edit Buttons"), QStringLiteral("volume_up"), QStringLiteral("editButtonsEntry"), {}},
    };
}
