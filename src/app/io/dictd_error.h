#pragma once

#include <QString>
#include <stdexcept>

// A dictd dictionary that cannot be read: a missing or unreadable file, a damaged or truncated
// index or data file, an entry beyond the limits. Its text is "Exception: " + message, the form
// of the application's own errors, because screens show it as it stands.
class DictdError : public std::runtime_error {
public:
    explicit DictdError(const QString& message) : std::runtime_error(("Exception: " + message).toStdString()) {}
};
