/*
 * Resolves the service addresses: an environment variable that is set to a non-empty value wins
 * over the value compiled into the build settings.
 */
#include "services/service_urls.h"

#include "build_settings.h"

namespace {
QString settingOrOverride(const char* variable, const char* builtIn)
{
    const QString override = qEnvironmentVariable(variable);
    return override.isEmpty() ? QString::fromUtf8(builtIn) : override;
}
}  // namespace

QString ServiceUrls::lessonServerBaseUrl()
{
    QString url = settingOrOverride("QUILLPAD_LESSON_SERVER_URL", BuildSettings::kLessonServerUrl);
    // A slash is added only when missing, so an override given with or without one gives the same
    // base.
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

QString ServiceUrls::dictionaryHost()
{
    return settingOrOverride("QUILLPAD_DICTIONARY_URL", BuildSettings::kDictionaryUrl);
}
