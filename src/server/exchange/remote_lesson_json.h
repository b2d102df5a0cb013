#pragma once

#include "storage/stored_item.h"

#include <nlohmann/json.hpp>

// An item as the application reads it in the lists and the private fetch: the keys of its
// remote lesson record, in their order; "photoBase64" only when the item has a photo.
class RemoteLessonJson {
public:
    static nlohmann::ordered_json fromItem(const StoredItem& item);
};
