/*
 * Checks a lesson set in isolation. check() uses a folder where it lies, or unpacks an archive
 * into a temporary folder. It then swaps in a private plugin registry with in-memory preferences
 * and an error log inside that folder, and loads the set read-only through the localization store.
 * The result is a Report built from the store and the log. ServiceScope holds the borrowed
 * services only for the length of check() and puts the previous registry and log path back when it
 * ends, also by an exception. summary() and notes() turn a Report into one status line and
 * optional remarks.
 */
#include "services/lesson_set_checker.h"

#include "io/file_system_error.h"
#include "io/lesson_set_archive.h"
#include "platform/memory_preferences_store.h"
#include "platform/plugin_registry.h"
#include "services/error_log_service.h"
#include "services/localization_service.h"
#include "services/storage_service.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// Restores the services the check borrowed, even when it throws.
class ServiceScope {
public:
    // The previous registry (null when none is active) and the log path are captured before
    // anything is replaced, so the destructor has the originals to restore.
    ServiceScope(PluginRegistry& registry, const QString& logPath)
        : previousRegistry_(PluginRegistry::hasActive() ? &PluginRegistry::active() : nullptr),
          previousLogPath_(ErrorLogService::instance().logPath())
    {
        PluginRegistry::setActive(&registry);
        StorageService::instance().init();
        ErrorLogService::instance().setLogPath(logPath);
    }
    ~ServiceScope()
    {
        // Restores in order: the previous registry, or none, is made active and the storage
        // service reset. The storage service is initialised again only when there was a registry
        // to go back to. With no previous log path, the log service is reset instead of pointed
        // back.
        PluginRegistry::setActive(previousRegistry_);
        StorageService::instance().resetForTests();
        if (previousLogPath_)
            ErrorLogService::instance().setLogPath(*previousLogPath_);
        else
            ErrorLogService::instance().resetForTests();
        if (previousRegistry_)
            StorageService::instance().init();
    }

private:
    PluginRegistry* previousRegistry_;
    std::optional<QString> previousLogPath_;
};
}  // namespace

QString LessonSetChecker::Report::summary() const
{
    // Example: two problems, locales en and fr, locale fr, 12 lessons and en/ui.json present give
    // "FAILED: 2 problem(s); locales found: en, fr; lessons loaded for "fr": 12", failing because
    // problems is not empty.
    return QStringLiteral("%1: %2 problem(s); locales found: %3; lessons loaded for \"%4\": %5%6")
        .arg(passed() ? QStringLiteral("OK") : QStringLiteral("FAILED"))
        .arg(problems.size())
        .arg(locales.isEmpty() ? QStringLiteral("none") : locales.join(QStringLiteral(", ")))
        .arg(locale)
        .arg(lessonCount)
        .arg(valid ? QString() : QStringLiteral("; not a valid lesson set (en/ui.json is missing)"));
}

QStringList LessonSetChecker::Report::notes() const
{
    if (missingKeys.isEmpty())
        return {};
    // With 7 missing keys, the first five are listed, followed by " and 2 more".
    constexpr int kShown = 5;
    QString keys = missingKeys.mid(0, kShown).join(QStringLiteral(", "));
    if (missingKeys.size() > kShown)
        keys += QStringLiteral(" and %1 more").arg(missingKeys.size() - kShown);
    return {QStringLiteral("Note: %1/ui.json lacks %2 key(s) of the built-in English strings (%3); the "
                           "application adds them with their English texts when it loads the set.")
                .arg(locale)
                .arg(missingKeys.size())
                .arg(keys)};
}

LessonSetChecker::Report LessonSetChecker::check(const QString& path, const QString& locale)
{
    const QFileInfo input(path);
    if (!input.exists())
        throw FileSystemError("No such file or folder: " + path.toStdString());
    // The scope below is declared after this folder, so it is destroyed first: the log path is
    // restored before the folder holding errors.txt is removed.
    QTemporaryDir work;
    if (!work.isValid())
        throw FileSystemError("Cannot create a temporary folder");
    // A folder is checked where it lies (the load below writes nothing); an archive is unpacked
    // into the temporary folder first.
    QString root = input.absoluteFilePath();
    if (!input.isDir()) {
        root = QDir(work.path()).filePath(QStringLiteral("lessonset"));
        QDir().mkpath(root);
        LessonSetArchive::extractFile(input.absoluteFilePath(), root);
    }

    auto preferences = std::make_unique<MemoryPreferencesStore>();
    // The requested locale goes in as the override in in-memory preferences, so the load picks it
    // without the user's stored preferences.
    preferences->setString(StorageService::kLocaleOverrideKey, locale);
    PluginRegistry registry;
    registry.registerPreferences(QStringLiteral("MemoryPreferences"), std::move(preferences));
    ServiceScope scope(registry, QDir(work.path()).filePath(QStringLiteral("errors.txt")));

    Report report;
    // Validity is checked on its own, so a set without en/ui.json is still loaded and its problems
    // reported.
    report.valid = LessonSetArchive::isValidLessonSet(root);
    LocalizationService& store = LocalizationService::instance();
    store.load(root, LocalizationService::LoadMode::ReadOnly);
    report.locale = store.currentLocale();
    report.missingKeys = store.unsavedMergedKeys();
    report.lessonCount = static_cast<int>(store.lessons().size());
    report.locales = store.getAvailableLocales();
    const QString shownRoot = input.absoluteFilePath();
    // Log entries name the unpacked copy's folder; replacing it with the input path shows the
    // paths the author knows. For a folder both paths are equal and nothing changes. Each entry is
    // taken by value so it can be edited.
    for (QString problem : ErrorLogService::instance().getErrors())
        report.problems.append(problem.replace(root, shownRoot));
    return report;
}
