/*
 * Converts a mini story to and from its JSON object; each of the required "lines" is read by
 * MiniStoryLine::fromJson, so a failing line reports a path such as "lines[1].notes".
 */
#include "models/mini_story.h"

#include "io/json_document.h"
#include "io/json_object_writer.h"
#include "models/json_field_reader.h"

MiniStory MiniStory::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    MiniStory story;
    story.title = reader.text("title");
    story.lines = reader.requiredRecordList<MiniStoryLine>("lines", MiniStoryLine::fromJson);
    return story;
}

Json MiniStory::toJson() const
{
    return JsonObjectWriter(2)
        .add("title", JsonDocument::fromText(title))
        .add("lines", JsonDocument::fromRecords(lines))
        .take();
}

// Builds from a fresh story rather than a copy, since both fields are replaced.
MiniStory MiniStory::copyWith(QString newTitle, QList<MiniStoryLine> newLines) const
{
    MiniStory copy;
    copy.title = std::move(newTitle);
    copy.lines = std::move(newLines);
    return copy;
}
