#pragma once

#include <QString>
#include <stdexcept>

// An error raised by the application itself. Its text form is "Exception: " + message, which is
// what screens append to their message bar prefixes.
class AppException : public std::runtime_error {
public:
    explicit AppException(const QString& message)
        : std::runtime_error(("Exception: " + message).toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};
