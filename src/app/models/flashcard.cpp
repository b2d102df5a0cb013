/*
 * Reads a Flashcard from a JSON object, writes it back with front, back and note, and makes copies
 * with new sides.
 */
#include "models/flashcard.h"

#include "io/json_document.h"
#include "io/json_object_writer.h"
#include "models/json_field_reader.h"

Flashcard Flashcard::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    Flashcard card;
    card.front = reader.text("front");
    // Missing or null front and back become empty texts rather than errors; note stays absent.
    card.back = reader.text("back");
    card.note = reader.optionalText("note");
    return card;
}

Json Flashcard::toJson() const
{
    return JsonObjectWriter(3)
        .add("front", JsonDocument::fromText(front))
        .add("back", JsonDocument::fromText(back))
        .add("note", JsonDocument::fromOptionalText(note))
        .take();
}

Flashcard Flashcard::copyWith(QString newFront, QString newBack) const
{
    Flashcard copy = *this;
    copy.front = std::move(newFront);
    copy.back = std::move(newBack);
    return copy;
}
