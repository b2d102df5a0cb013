/*
 * Builds the JSON record of one stored item in the key order the application expects.
 */
#include "exchange/remote_lesson_json.h"

nlohmann::ordered_json RemoteLessonJson::fromItem(const StoredItem& item)
{
    nlohmann::ordered_json json = {
        {"code", item.code},
        {"authorName", item.authorName},
        {"email", item.email},
        {"website", item.website},
        {"language", item.language},
        {"shortDescription", item.shortDescription},
    };
    if (item.photoBase64)
        json["photoBase64"] = *item.photoBase64;
    // ordered_json keeps insertion order, so the photo, when present, comes before directoryType,
    // which is always last.
    json["directoryType"] = std::string(directoryTypeName(item.directoryType));
    return json;
}
