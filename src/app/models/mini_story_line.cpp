/*
 * Reads, writes and copies one dialogue line. A missing or null speaker, original text or
 * translation reads as empty text; only notes keeps absence distinct from a value.
 */
#include "models/mini_story_line.h"

#include "io/json_document.h"
#include "io/json_object_writer.h"
#include "models/json_field_reader.h"

MiniStoryLine MiniStoryLine::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    MiniStoryLine line;
    line.speaker = reader.text("speaker");
    line.originalText = reader.text("originalText");
    line.translation = reader.text("translation");
    line.notes = reader.optionalText("notes");
    return line;
}

Json MiniStoryLine::toJson() const
{
    return JsonObjectWriter(4)
        .add("speaker", JsonDocument::fromText(speaker))
        .add("originalText", JsonDocument::fromText(originalText))
        .add("translation", JsonDocument::fromText(translation))
        .add("notes", JsonDocument::fromOptionalText(notes))
        .take();
}

MiniStoryLine MiniStoryLine::copyWith(QString newSpeaker, QString newOriginalText,
                                      QString newTranslation, std::optional<QString> newNotes) const
{
    MiniStoryLine copy = *this;
    copy.speaker = std::move(newSpeaker);
    copy.originalText = std::move(newOriginalText);
    copy.translation = std::move(newTranslation);
    // With no notes given the old ones stay, so copyWith cannot clear notes back to absent.
    if (newNotes)
        copy.notes = std::move(newNotes);
    return copy;
}
