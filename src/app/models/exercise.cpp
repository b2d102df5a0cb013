/*
 * Reads an Exercise from a JSON object, writes it back with all its keys, and makes changed
 * copies. fromJson requires only type, which must be one of the five names; every other key falls
 * back to a default or stays absent when missing or null. toJson writes the type by its name, the
 * same name readType accepts.
 */
#include "models/exercise.h"

#include "io/json_document.h"
#include "io/json_object_writer.h"
#include "models/json_field_reader.h"

namespace {

ExerciseType readType(const JsonFieldReader& reader)
{
    // requiredText throws when type is missing, null or not a text, before the name itself is
    // looked at.
    const QString name = reader.requiredText("type");
    if (const auto type = exerciseTypeFromName(name))
        return *type;
    // A text outside the five, e.g. "Fill" since names are case-sensitive, becomes an InvalidValue
    // error that shows the value as written.
    throw ParseError(ParseError::Kind::InvalidValue, QStringLiteral("type"),
                     QStringLiteral("expected one of fill, options, match, rearrange, hearing, got ")
                         + JsonFieldReader::shownValue(reader.required("type")));
}

}  // namespace

Exercise Exercise::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    Exercise exercise;
    exercise.title = reader.text("title");
    exercise.type = readType(reader);
    // A missing or null questions key gives an exercise with no questions rather than an error.
    exercise.questions = reader.optionalRecordList<Question>("questions", Question::fromJson)
                             .value_or(QList<Question>());
    exercise.onMistakeReveal = reader.boolOr("on_mistake_reveal", false);
    exercise.revealPeriod = reader.intOr("reveal_period", 0);
    exercise.autoplayTts = reader.boolOr("autoplay_tts_onload_question", false);
    exercise.onMistakePlayTts = reader.boolOr("on_mistake_play_tts", false);
    // These two stay absent instead of taking a default, so an unset delay or speaker setting is
    // kept apart from any given value.
    exercise.correctAnswerDelay = reader.optionalInt("correct_answer_delay");
    exercise.showSpeakerIcon = reader.optionalBool("show_speaker_icon");
    exercise.isXpExercise = reader.boolOr("is_xp_exercise", false);
    exercise.associatedLessonId = reader.optionalText("associated_lesson_id");
    return exercise;
}

Json Exercise::toJson() const
{
    // Eleven keys are added below.
    return JsonObjectWriter(11)
        .add("title", JsonDocument::fromText(title))
        .add("type", JsonDocument::fromText(exerciseTypeName(type)))
        .add("questions", JsonDocument::fromRecords(questions))
        .add("on_mistake_reveal", onMistakeReveal)
        .add("reveal_period", revealPeriod)
        .add("autoplay_tts_onload_question", autoplayTts)
        .add("on_mistake_play_tts", onMistakePlayTts)
        .add("correct_answer_delay", JsonDocument::fromOptional(correctAnswerDelay))
        .add("show_speaker_icon", JsonDocument::fromOptional(showSpeakerIcon))
        .add("is_xp_exercise", isXpExercise)
        .add("associated_lesson_id", JsonDocument::fromOptionalText(associatedLessonId))
        .take();
}

Exercise Exercise::copyWith(QList<Question> newQuestions, std::optional<QString> newTitle,
                            std::optional<ExerciseType> newType, std::optional<bool> newOnMistakeReveal,
                            std::optional<int> newRevealPeriod, std::optional<bool> newAutoplayTts,
                            std::optional<bool> newOnMistakePlayTts,
                            std::optional<int> newCorrectAnswerDelay,
                            std::optional<bool> newShowSpeakerIcon,
                            std::optional<bool> newIsXpExercise) const
{
    Exercise copy = *this;
    copy.questions = std::move(newQuestions);
    copy.title = std::move(newTitle).value_or(title);
    copy.type = newType.value_or(type);
    copy.onMistakeReveal = newOnMistakeReveal.value_or(onMistakeReveal);
    copy.revealPeriod = newRevealPeriod.value_or(revealPeriod);
    copy.autoplayTts = newAutoplayTts.value_or(autoplayTts);
    copy.onMistakePlayTts = newOnMistakePlayTts.value_or(onMistakePlayTts);
    // The two optional settings are overwritten only when given, so copyWith cannot set them back
    // to absent; associatedLessonId is never touched.
    if (newCorrectAnswerDelay)
        copy.correctAnswerDelay = newCorrectAnswerDelay;
    if (newShowSpeakerIcon)
        copy.showSpeakerIcon = newShowSpeakerIcon;
    copy.isXpExercise = newIsXpExercise.value_or(isXpExercise);
    return copy;
}
