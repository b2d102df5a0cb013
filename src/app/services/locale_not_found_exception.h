#pragma once

#include <QString>
#include <stdexcept>

// A locale of the active lesson set whose interface strings cannot be loaded.
class LocaleNotFoundException : public std::runtime_error {
public:
    LocaleNotFoundException(const QString& locale, const QString& message)
        : std::runtime_error(QStringLiteral("LocaleNotFoundException: %1 (Locale: %2)")
                                 .arg(message, locale)
                                 .toStdString()),
          locale_(locale),
          message_(message)
    {
    }
    const QString& locale() const { return locale_; }
    const QString& message() const { return message_; }

private:
    QString locale_;
    QString message_;
};
