#include "services/lesson_set_checker.h"

#include "io/file_system_error.h"
#include "io/lesson_set_archive.h"
#include "platform/memory_preferences_store.h"
#include "platform/plugin_registry.h"
#include "services/error_log_service.h"
#include "services/localization_service.h"
#include "services/storage_service.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// Copies a lesson set folder so that the store's merge step never rewrites the author's files.
void copyFolder(const QString& source, const QString& destination)
{
    QDirIterator it(source, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QDir sourceDir(source);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(destination).filePath(sourceDir.relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            throw FileSystemError("Cannot copy " + file.toStdString());
    }
}

// Restores the services the check borrowed, even when it throws.
class ServiceScope {
public:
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
    return QStringLiteral("%1: %2 problem(s); locales found: %3; lessons loaded for \"%4\": %5%6")
        .arg(passed() ? QStringLiteral("OK") : QStringLiteral("FAILED"))
        .arg(problems.size())
        .arg(locales.isEmpty() ? QStringLiteral("none") : locales.join(QStringLiteral(", ")))
        .arg(locale)
        .arg(lessonCount)
        .arg(valid ? QString() : QStringLiteral("; not a valid lesson set (en/ui.json is missing)"));
}

LessonSetChecker::Report LessonSetChecker::check(const QString& path, const QString& locale)
{
    const QFileInfo input(path);
    if (!input.exists())
        throw FileSystemError("No such file or folder: " + path.toStdString());
    QTemporaryDir work;
    if (!work.isValid())
        throw FileSystemError("Cannot create a temporary folder");
    const QString root = QDir(work.path()).filePath(QStringLiteral("lessonset"));
    QDir().mkpath(root);
    if (input.isDir())
        copyFolder(input.absoluteFilePath(), root);
    else
        LessonSetArchive::extractFile(input.absoluteFilePath(), root);

    auto preferences = std::make_unique<MemoryPreferencesStore>();
    preferences->setString(StorageService::kLocaleOverrideKey, locale);
    PluginRegistry registry;
    registry.registerPreferences(QStringLiteral("MemoryPreferences"), std::move(preferences));
    ServiceScope scope(registry, QDir(work.path()).filePath(QStringLiteral("errors.txt")));

    Report report;
    report.valid = LessonSetArchive::isValidLessonSet(root);
    LocalizationService& store = LocalizationService::instance();
    store.load(root);
    report.locale = store.currentLocale();
    report.lessonCount = static_cast<int>(store.lessons().size());
    report.locales = store.getAvailableLocales();
    const QString shownRoot = input.absoluteFilePath();
    for (QString problem : ErrorLogService::instance().getErrors())
        report.problems.append(problem.replace(root, shownRoot));
    return report;
}
