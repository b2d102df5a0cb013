/*
 * Reads a Button from a JSON object, writes it back under button_name, tts and mp3, and makes
 * copies with a new label and speech text.
 */
#include "models/button.h"

#include "io/json_document.h"
#include "io/json_object_writer.h"
#include "models/json_field_reader.h"

Button Button::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    Button button;
    button.buttonName = reader.text("button_name");
    button.tts = reader.text("tts");
    // mp3 stays absent when the key is missing or null, while button_name and tts fall back to the
    // empty text.
    button.mp3 = reader.optionalText("mp3");
    return button;
}

Json Button::toJson() const
{
    return JsonObjectWriter(3)
        .add("button_name", JsonDocument::fromText(buttonName))
        .add("tts", JsonDocument::fromText(tts))
        .add("mp3", JsonDocument::fromOptionalText(mp3))
        .take();
}

Button Button::copyWith(QString newButtonName, QString newTts, std::optional<QString> newMp3) const
{
    Button copy = *this;
    copy.buttonName = std::move(newButtonName);
    copy.tts = std::move(newTts);
    // A nullopt argument keeps the current mp3, so copyWith can never clear it.
    if (newMp3)
        copy.mp3 = std::move(newMp3);
    return copy;
}
