#pragma once

#include "io/json.h"

#include <cstddef>
#include <utility>

// Builds a JSON object member by member in a fixed order. The keys must be distinct: unlike
// Json::operator[] and the initializer-list form, nothing is searched for an earlier member
// of the same name, which makes writing thousands of records several times faster.
class JsonObjectWriter {
public:
    explicit JsonObjectWriter(std::size_t memberCount) : object_(Json::object())
    {
        members().reserve(memberCount);
    }

    JsonObjectWriter& add(const char* key, Json value)
    {
        members().emplace_back(key, std::move(value));
        return *this;
    }

    Json take() { return std::move(object_); }

private:
    Json::object_t& members() { return object_.get_ref<Json::object_t&>(); }

    Json object_;
};
