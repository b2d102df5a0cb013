/*
 * Reads one entry of the shared-lesson list; the six required texts are checked in the order read,
 * so the first missing one is the one reported.
 */
#include "models/remote_lesson.h"

#include "models/json_field_reader.h"

RemoteLesson RemoteLesson::fromJson(const Json& object)
{
    const JsonFieldReader reader(object);
    RemoteLesson lesson;
    lesson.code = reader.requiredText("code");
    lesson.authorName = reader.requiredText("authorName");
    lesson.email = reader.requiredText("email");
    lesson.website = reader.requiredText("website");
    lesson.language = reader.requiredText("language");
    lesson.shortDescription = reader.requiredText("shortDescription");
    lesson.photoBase64 = reader.optionalText("photoBase64");
    // A missing or null "directoryType" becomes "public", matching the struct default.
    lesson.directoryType = reader.optionalText("directoryType").value_or(QStringLiteral("public"));
    return lesson;
}
