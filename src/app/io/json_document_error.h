#pragma once

#include <stdexcept>
#include <string>

// A JSON text that cannot be turned into a value: broken syntax, invalid UTF-8 or nesting
// deeper than the reader accepts.
class JsonDocumentError : public std::runtime_error {
public:
    explicit JsonDocumentError(const std::string& message) : std::runtime_error(message) {}
};
