/*
 * Reads a lesson from its JSON object through the strict field reader, writes it back, scores it
 * and copies it with some lists replaced. fromJson runs readLesson and, when a type mismatch
 * escapes from an object input, logs which identity fields are missing before rethrowing the same
 * error. totalScore adds scoreOf over every exercise. toJson passes seventeen keys to a writer
 * sized for that count, including the run-time isLocked flag but neither filePath nor xp.
 */
#include "models/lesson.h"

#include "io/json_document.h"
#include "io/json_object_writer.h"
#include "models/json_field_reader.h"
#include "services/error_log_service.h"

#include <QDebug>
#include <algorithm>

namespace {

// A text answer counts only when non-empty; an empty text falls through to the list form, so
// hiddenAnswer "" with hiddenAnswers ["a"] still counts.
bool hasAnswer(const Question& question)
{
    if (question.hiddenAnswer && !question.hiddenAnswer->isEmpty())
        return true;
    return question.hiddenAnswers && !question.hiddenAnswers->isEmpty();
}

int scoreOf(const Exercise& exercise)
{
    // A match exercise counts all its questions whether or not they hold answers: four questions
    // with no answers give 4.
    if (exercise.type == ExerciseType::match)
        return static_cast<int>(exercise.questions.size());
    return static_cast<int>(std::count_if(exercise.questions.cbegin(), exercise.questions.cend(), hasAnswer));
}

// Keys are read in a fixed order (lists first), which decides which failure a broken file
// reports.
Lesson readLesson(const Json& object, std::optional<QString> filePath)
{
    // The constructor throws a TypeMismatch for a non-object; fromJson passes that on without
    // logging, since its log step requires an object.
    const JsonFieldReader reader(object);
    Lesson lesson;
    lesson.tables = reader.optionalRecordList<Table>("tables", Table::fromJson);
    lesson.tableCollection = reader.optionalRecordList<Table>("table_collection", Table::fromJson);
    lesson.flashCards = reader.optionalRecordList<Flashcard>("flash_cards", Flashcard::fromJson);
    lesson.miniStories = reader.optionalRecordList<MiniStory>("mini_stories", MiniStory::fromJson);
    lesson.buttons = reader.optionalRecordList<Button>("button_list", Button::fromJson);
    // The only required list: a missing or null "exercises" throws before the identity fields are
    // read, and fromJson then still logs any identity field that is also absent.
    lesson.exercises = reader.requiredRecordList<Exercise>("exercises", Exercise::fromJson);
    lesson.lessonId = reader.requiredText("lesson_id");
    lesson.lessonName = reader.requiredText("lesson_name");
    // Missing or null gives 999, the same value the struct starts with.
    lesson.sortOrder = reader.intOr("sort_order", 999);
    lesson.iconName = reader.text("icon_name");
    lesson.shortDescription = reader.text("short_description");
    lesson.mainContentHtml = reader.text("main_content_html");
    // Kept optional so absent and false stay distinct in toJson; isExamLesson treats both as not
    // an exam.
    lesson.isExam = reader.optionalBool("is_exam");
    lesson.examDuration = reader.optionalInt("exam_duration");
    lesson.examEmail = reader.optionalText("exam_email");
    lesson.examPassedScore = reader.optionalInt("exam_passed_score");
    lesson.filePath = std::move(filePath);
    return lesson;
}

// Names the missing identity fields of a lesson that failed to read.
void logMissingIdentity(const Json& object)
{
    // Stays null until the first missing key, so the JSON text is built at most once and reused
    // when both keys are missing, giving two log entries with the same text.
    QString shown;
    for (const char* key : {"lesson_id", "lesson_name"}) {
        const auto it = object.find(key);
        // A key present with a wrong type, such as a number, is skipped: only missing or null keys
        // are named.
        if (it != object.end() && !it->is_null())
            continue;
        if (shown.isNull())
            shown = JsonDocument::displayText(object);
        const QString entry = QStringLiteral("Failed to parse Lesson from JSON. Field: ")
            + QLatin1String(key) + QStringLiteral(", JSON: ") + shown;
        qWarning().noquote() << entry;
        ErrorLogService::instance().logError(entry);
    }
}

}  // namespace

// A match exercise of 3 questions plus another exercise of 5 questions, 2 of them with answers,
// gives 3 + 2 = 5.
int Lesson::totalScore() const
{
    int total = 0;
    for (const Exercise& exercise : exercises)
        total += scoreOf(exercise);
    return total;
}

Lesson Lesson::fromJson(const Json& object, std::optional<QString> filePath)
{
    try {
        return readLesson(object, std::move(filePath));
    } catch (const ParseError& error) {
        // An InvalidValue, or any error from a non-object input, is rethrown with nothing logged.
        if (error.kind() == ParseError::Kind::TypeMismatch && object.is_object())
            logMissingIdentity(object);
        throw;
    }
}

Json Lesson::toJson() const
{
    return JsonObjectWriter(17)
        .add("lesson_id", JsonDocument::fromText(lessonId))
        .add("lesson_name", JsonDocument::fromText(lessonName))
        .add("sort_order", sortOrder)
        .add("icon_name", JsonDocument::fromText(iconName))
        .add("short_description", JsonDocument::fromText(shortDescription))
        .add("main_content_html", JsonDocument::fromText(mainContentHtml))
        .add("tables", JsonDocument::fromOptionalRecords(tables))
        .add("table_collection", JsonDocument::fromOptionalRecords(tableCollection))
        .add("flash_cards", JsonDocument::fromOptionalRecords(flashCards))
        .add("mini_stories", JsonDocument::fromOptionalRecords(miniStories))
        .add("button_list", JsonDocument::fromOptionalRecords(buttons))
        .add("exercises", JsonDocument::fromRecords(exercises))
        .add("is_locked", isLocked)
        .add("is_exam", JsonDocument::fromOptional(isExam))
        .add("exam_duration", JsonDocument::fromOptional(examDuration))
        .add("exam_email", JsonDocument::fromOptionalText(examEmail))
        .add("exam_passed_score", JsonDocument::fromOptional(examPassedScore))
        .take();
}

// A list is replaced only when the change holds a value, so copyWith can never reset an optional
// list to absent.
Lesson Lesson::copyWith(const LessonChanges& changes) const
{
    Lesson copy = *this;
    if (changes.tables)
        copy.tables = changes.tables;
    if (changes.tableCollection)
        copy.tableCollection = changes.tableCollection;
    if (changes.flashCards)
        copy.flashCards = changes.flashCards;
    if (changes.miniStories)
        copy.miniStories = changes.miniStories;
    if (changes.buttons)
        copy.buttons = changes.buttons;
    // exercises is not optional in Lesson, so the new list is taken out of its optional.
    if (changes.exercises)
        copy.exercises = *changes.exercises;
    return copy;
}
