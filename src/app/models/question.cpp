/*
 * Reads, writes and copies one question. The answer has two forms, a single text or a list of
 * texts; the "hidden_answer" key fills at most one of them, and a scramble text can then fill the
 * text form too. toJson writes only one form back, the text form when both are set.
 */
#include "models/question.h"

#include "io/json_document.h"
#include "io/json_object_writer.h"
#include "models/json_field_reader.h"

namespace {

// "hidden_answer" holds either one text or a list of texts; any other value (a number, a
// boolean) is taken as its text form.
void readHiddenAnswer(const JsonFieldReader& reader, Question& question)
{
    // A null value is treated as missing, leaving both forms unset.
    const Json* value = reader.find("hidden_answer");
    if (!value)
        return;
    // A list fills only hiddenAnswers, so the scramble text read later can still fill hiddenAnswer
    // and both forms end up set.
    if (value->is_string())
        question.hiddenAnswer = JsonDocument::toQString(*value);
    else if (value->is_array())
        question.hiddenAnswers = JsonFieldReader::inField("hidden_answer", [&] {
            // A list element that is not a text reports its place under the key, for example
            // "hidden_answer[2]".
            return JsonFieldReader::asTextList(*value);
        });
    else
        question.hiddenAnswer = JsonDocument::displayText(*value);
}

}  // namespace

Question Question::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    Question question;
    question.question = reader.text("question");
    readHiddenAnswer(reader, question);
    question.hint = reader.text("hint");
    question.choices = reader.textList("choices");
    question.image = reader.optionalText("image");
    // These stay absent when missing, unlike choices, which reads as an empty list.
    question.leftItems = reader.optionalTextList("left_items");
    question.rightItems = reader.optionalTextList("right_items");
    question.textToScramble = reader.optionalText("text_to_scramble");
    // A rearrange question often stores only its sentence; that sentence is then the answer.
    if (!question.hiddenAnswer && question.textToScramble)
        question.hiddenAnswer = question.textToScramble;
    return question;
}

Json Question::toJson() const
{
    // Sized for eight keys; "hidden_answer" is the eighth and is added only when one answer form
    // is set.
    JsonObjectWriter json(8);
    json.add("question", JsonDocument::fromText(question))
        .add("hint", JsonDocument::fromText(hint))
        .add("choices", JsonDocument::fromTextList(choices))
        .add("image", JsonDocument::fromOptionalText(image))
        .add("left_items", JsonDocument::fromOptionalTextList(leftItems))
        .add("right_items", JsonDocument::fromOptionalTextList(rightItems))
        .add("text_to_scramble", JsonDocument::fromOptionalText(textToScramble));
    // The text form wins; with neither form the key is left out.
    if (hiddenAnswer)
        json.add("hidden_answer", JsonDocument::fromText(*hiddenAnswer));
    else if (hiddenAnswers)
        json.add("hidden_answer", JsonDocument::fromTextList(*hiddenAnswers));
    return json.take();
}

// No field can be reset to absent here, and a new list given while the text form is set is still
// hidden by the text form in toJson.
Question Question::copyWith(QString newQuestion, QString newHint, QStringList newChoices,
                            std::optional<QString> newHiddenAnswer,
                            std::optional<QStringList> newHiddenAnswers, std::optional<QString> newImage,
                            std::optional<QStringList> newLeftItems,
                            std::optional<QStringList> newRightItems,
                            std::optional<QString> newTextToScramble) const
{
    Question copy = *this;
    copy.question = std::move(newQuestion);
    copy.hint = std::move(newHint);
    copy.choices = std::move(newChoices);
    if (newHiddenAnswer)
        copy.hiddenAnswer = std::move(newHiddenAnswer);
    if (newHiddenAnswers)
        copy.hiddenAnswers = std::move(newHiddenAnswers);
    if (newImage)
        copy.image = std::move(newImage);
    if (newLeftItems)
        copy.leftItems = std::move(newLeftItems);
    if (newRightItems)
        copy.rightItems = std::move(newRightItems);
    if (newTextToScramble)
        copy.textToScramble = std::move(newTextToScramble);
    return copy;
}
