/*
 * Loads and serves the interface strings and lessons of one locale, taken either from the bundled
 * assets or from a custom lesson-set folder, and writes lessons, strings and new locales back into
 * such a folder. A load runs in order: loadStrings chooses the locale, reads the English defaults,
 * reads and completes the locale's strings, and falls back to English on failure. Then
 * readLocaleLessons reads the lesson files, applyLocaleLessons appends them and sortLessons orders
 * them. startLoad moves the lesson reading onto a QThread held in pending_, and finishPendingLoad
 * joins that thread and applies the result on the store's thread; load, switchLocale, lessons()
 * and most writers call it first. Every write goes through requireCustomRoot and
 * checkedPathInRoot, so only a custom set is written, and only below its root.
 */
#include "services/localization_service.h"

#include "io/asset_bundle.h"
#include "io/file_io.h"
#include "io/file_system_error.h"
#include "io/json_document.h"
#include "services/app_exception.h"
#include "services/error_log_service.h"
#include "services/locale_not_found_exception.h"
#include "services/password_service.h"
#include "services/storage_service.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {
const QString kEnglish = QStringLiteral("en");
const QString kUiFile = QStringLiteral("ui.json");
// The bundled English strings serve as the defaults that custom strings are completed from and as
// the fallback when a locale's strings fail to load.
const QString kDefaultsAsset = QStringLiteral("assets/en/ui.json");

// In asset mode getAvailableLocales probes the codes in this order. resetForTests restores this
// table, and setLanguageName appends new codes to it.
const QList<QPair<QString, QString>> kInitialLanguageNames = {
    {QStringLiteral("en"), QStringLiteral("English")},   {QStringLiteral("ru"), QStringLiteral("Russian")},
    {QStringLiteral("uk"), QStringLiteral("Ukrainian")}, {QStringLiteral("pl"), QStringLiteral("Polish")},
    {QStringLiteral("cs"), QStringLiteral("Czech")},     {QStringLiteral("sk"), QStringLiteral("Slovak")},
    {QStringLiteral("bg"), QStringLiteral("Bulgarian")}, {QStringLiteral("sr"), QStringLiteral("Serbian")},
    {QStringLiteral("es"), QStringLiteral("Spanish")},   {QStringLiteral("it"), QStringLiteral("Italian")},
    {QStringLiteral("fr"), QStringLiteral("French")},    {QStringLiteral("de"), QStringLiteral("German")},
    {QStringLiteral("ja"), QStringLiteral("Japanese")},  {QStringLiteral("zh"), QStringLiteral("Chinese")},
    {QStringLiteral("ar"), QStringLiteral("Arabic")},    {QStringLiteral("el"), QStringLiteral("Greek")},
};

// The lessons are read while the window builds its first frame. A lower priority for the reading
// threads (Linux keeps one per thread, and the helper threads started from this one inherit it)
// leaves the UI thread a core of its own even on a machine with two, and costs nothing when
// cores are free.
void yieldToTheUiThread()
{
#ifdef Q_OS_LINUX
    constexpr int kNiceness = 5;
    // The return value is not checked; a failed call leaves the thread at the priority it
    // inherited.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
#endif
}

QString errorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

void logError(const QString& message)
{
    ErrorLogService::instance().logError(message);
}

// Any non-object throws std::runtime_error naming what, which loadStrings' generic branch logs
// before it falls back to English.
Json requireObject(Json document, const QString& what)
{
    if (!document.is_object())
        throw std::runtime_error(what.toStdString() + " is not a JSON object");
    return document;
}

Json parseObject(const QByteArray& bytes, const QString& what)
{
    return requireObject(JsonDocument::parse(bytes), what);
}

// A name that stays one path component: no separators, no "." or "..".
bool isPlainFileName(const QString& name)
{
    // For example "de" passes, while "..", "a/b", "a\b" and "" fail; rejecting "" keeps a code
    // from resolving to the root folder itself.
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
}  // namespace

// The lesson files of a locale as read, and the English ones when they had to stand in.
struct LocalizationService::LocaleLessons {
    QList<LessonFileReader::Result> files;
    // Set only when the English files were actually read; applyLocaleLessons uses it to decide
    // whether englishFiles may stand in.
    bool triedEnglish = false;
    QList<LessonFileReader::Result> englishFiles;
};

// The lessons of a startLoad() being read on a thread of their own.
struct LocalizationService::PendingLoad {
    QString locale;
    LocaleLessons read;  // written by the thread, read once it has finished
    // Owned by the job, so the lambda's raw job pointer stays valid; it is destroyed only after
    // wait() has returned.
    std::unique_ptr<QThread> thread;
};

LocalizationService& LocalizationService::instance()
{
    // A function-local static, so it is built on first use, and that construction is thread-safe.
    static LocalizationService service;
    return service;
}

LocalizationService::LocalizationService() : languageNames_(kInitialLanguageNames) {}

void LocalizationService::resetForTests()
{
    // Waits for a running read and drops its result without applying it or emitting lessonsLoaded;
    // a queued finished handler then finds pending_ empty and returns.
    if (pending_) {
        pending_->thread->wait();
        pending_.reset();
    }
    loadMode_ = LoadMode::Normal;
    unsavedMergedKeys_.clear();
    customBasePath_.reset();
    currentLocale_ = kEnglish;
    uiStrings_ = Json::object();
    lessons_.clear();
    languageNames_ = kInitialLanguageNames;
}

// ---------------------------------------------------------------------------------------------
// Loading

LocalizationService::~LocalizationService()
{
    // The worker writes into the job's read field, so the job must outlive the thread.
    if (pending_)
        pending_->thread->wait();
}

void LocalizationService::load(const std::optional<QString>& path, LoadMode mode)
{
    // Any earlier startLoad is joined and applied (emitting lessonsLoaded) before loadStrings
    // clears the list, so no worker is left writing into a stale job.
    finishPendingLoad();
    const QString locale = loadStrings(path, mode);
    // Reads synchronously on the calling thread, with the English fallback allowed.
    applyLocaleLessons(locale, readLocaleLessons(customBasePath_, locale, true));
    sortLessons();
}

void LocalizationService::startLoad(const std::optional<QString>& path)
{
    finishPendingLoad();
    // Kept in a local until the thread exists, so pending_ stays empty while loadStrings runs.
    auto pending = std::make_unique<PendingLoad>();
    pending->locale = loadStrings(path, LoadMode::Normal);
    PendingLoad* job = pending.get();
    // The root is captured as a copy, so the worker never reads the store's members; job stays
    // valid because pending_ owns it until finishPendingLoad has waited.
    job->thread.reset(QThread::create([job, root = customBasePath_] {
        yieldToTheUiThread();
        job->read = readLocaleLessons(root, job->locale, true);
    }));
    // Each startLoad gets a new serial. For example, A gets 1 and B gets 2; B's startLoad joins A,
    // and A's queued finished handler then sees 1 ≠ 2 and returns.
    const quint64 serial = ++loadSerial_;
    // With this as the context object, the handler runs on the store's thread, queued after
    // finished is emitted on the worker.
    connect(job->thread.get(), &QThread::finished, this, [this, serial] {
        // A later load may have taken this one's place already.
        if (!pending_ || serial != loadSerial_)
            return;
        try {
            // Keeps an exception from applying or logging out of the slot and out of the event
            // loop.
            finishPendingLoad();
        } catch (const std::exception& error) {
            qWarning().noquote() << "Could not finish loading the lessons:" << error.what();
        }
    });
    pending_ = std::move(pending);
    // The connection is made before the start, so the finished signal cannot be missed.
    job->thread->start();
}

void LocalizationService::waitForLessons()
{
    finishPendingLoad();
}

void LocalizationService::finishPendingLoad()
{
    if (!pending_)
        return;
    // Moving the job out first empties pending_. A lessons() call or another finish from a
    // lessonsLoaded slot then returns at once, and the job is destroyed even if applying throws.
    const std::unique_ptr<PendingLoad> job = std::move(pending_);
    job->thread->wait();
    applyLocaleLessons(job->locale, job->read);
    sortLessons();
    Q_EMIT lessonsLoaded();
}

const LocalizationService::LessonList& LocalizationService::lessons() const
{
    // Reading the list is what every screen does first; it must never see a load half done.
    // The store is a singleton that is never const itself, so finishing the load here is sound.
    if (pending_)
        const_cast<LocalizationService*>(this)->finishPendingLoad();
    return lessons_;
}

QString LocalizationService::loadStrings(const std::optional<QString>& path, LoadMode mode)
{
    customBasePath_ = path;
    loadMode_ = mode;
    unsavedMergedKeys_.clear();
    lessons_.clear();
    // State is cleared before reading, so a failed read leaves empty strings and no lessons rather
    // than those of the previous set.
    uiStrings_ = Json::object();
    // The error log then holds only what this load met.
    ErrorLogService::instance().clearErrors();

    QString locale = chooseLocale();
    const Json defaults = readEnglishDefaults();
    try {
        // A FileSystemError is reported only at info level, while any other error is logged.
        // Either way the English strings are loaded and the lessons are read for "en". When the
        // failed locale is English itself, the fallback does nothing, and the strings stay as they
        // were at the throw.
        uiStrings_ = readLocaleStrings(locale, defaults);
        mergeMissingDefaults(locale, defaults);
    } catch (const FileSystemError&) {
        qInfo().noquote() << "Info: ui.json for" << locale << "not found. Will attempt fallback.";
        loadFallbackEnglishStrings(locale);
        locale = kEnglish;
    } catch (const std::exception& error) {
        logError(QStringLiteral("Error loading ui.json for %1: %2").arg(locale, errorText(error)));
        loadFallbackEnglishStrings(locale);
        locale = kEnglish;
    }
    currentLocale_ = locale;
    return locale;
}

QString LocalizationService::chooseLocale() const
{
    StorageService& storage = StorageService::instance();
    // The stored override is consulted only once storage is initialised; otherwise the system
    // language decides.
    if (storage.isInitialised()) {
        if (const auto override = storage.getLocaleOverride())
            return *override;
    }
    // QLocale normalises deprecated codes ("iw" becomes "he").
    const QLocale system;
    // C and AnyLanguage give "en"; otherwise the language code is used, so a German system yields
    // "de".
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        return kEnglish;
    return QLocale::languageToCode(system.language());
}

Json LocalizationService::readEnglishDefaults() const
{
    try {
        return parseObject(AssetBundle::read(kDefaultsAsset), kDefaultsAsset);
    } catch (const std::exception& error) {
        // On failure an empty object is returned, so mergeMissingDefaults then finds nothing to
        // add.
        logError(QStringLiteral("Error loading default assets/en/ui.json: %1").arg(errorText(error)));
        return Json::object();
    }
}

Json LocalizationService::readLocaleStrings(const QString& locale, const Json& defaults) const
{
    if (!customBasePath_)
        return parseObject(AssetBundle::read(QStringLiteral("assets/%1/ui.json").arg(locale)), kUiFile);
    const QString file = localeFolder(locale) + QLatin1Char('/') + kUiFile;
    // A custom locale folder without ui.json takes the English defaults as its strings; the merge
    // then finds no key missing, and nothing is written.
    if (!QFileInfo::exists(file)) {
        qInfo().noquote() << "Info: Custom ui.json for" << locale
                          << "not found. Using default English as base.";
        return requireObject(defaults, kUiFile);
    }
    return parseObject(FileIO::readFile(file), file);
}

// Adds every English default the locale's strings lack and saves the result once.
bool LocalizationService::mergeMissingDefaults(const QString& locale, const Json& defaults)
{
    // Built-in assets are never completed or written.
    if (!customBasePath_ || defaults.empty())
        return false;
    QStringList added;
    for (const auto& [key, value] : defaults.items()) {
        // Only absent keys are added, and present ones keep their values, even null. Example:
        // defaults {a, b} with strings {a} adds b, so added is ["b"].
        if (!uiStrings_.contains(key)) {
            uiStrings_[key] = value;
            added.append(QString::fromStdString(key));
        }
    }
    if (added.isEmpty())
        return false;
    if (loadMode_ == LoadMode::ReadOnly) {
        unsavedMergedKeys_ = added;
        qInfo().noquote() << "Info: Merged missing keys from assets/en/ui.json into custom" << locale
                          << "/ui.json in memory only (read-only load, nothing written)";
        return true;
    }
    // currentLocale_ still holds the previous load's locale here, so saveUiStrings emits changed()
    // only when the same locale is loaded again.
    saveUiStrings(locale, uiStrings_);
    qInfo().noquote() << "Info: Merged missing keys from assets/en/ui.json into custom" << locale
                      << "/ui.json";
    return true;
}

void LocalizationService::loadFallbackEnglishStrings(const QString& locale)
{
    // English has nothing to fall back to.
    if (locale == kEnglish)
        return;
    try {
        // A custom set falls back to its own en/ui.json, not to the bundled one. On failure the
        // error is logged and uiStrings_ keeps its value.
        if (customBasePath_)
            uiStrings_ = parseObject(FileIO::readFile(localeFolder(kEnglish) + QStringLiteral("/ui.json")),
                                     kUiFile);
        else
            uiStrings_ = parseObject(AssetBundle::read(kDefaultsAsset), kDefaultsAsset);
    } catch (const std::exception& error) {
        logError(QStringLiteral("Error loading fallback en/ui.json: %1").arg(errorText(error)));
    }
}

LocalizationService::LocaleLessons LocalizationService::readLocaleLessons(const std::optional<QString>& root,
                                                                         const QString& locale,
                                                                         bool englishFallback)
{
    const bool fromAssets = !root.has_value();
    LocaleLessons read;
    read.files = LessonFileReader::readAll(LessonFileReader::candidates(root, locale), fromAssets);
    // Files that failed are kept in files as well, so their errors can be logged later in file
    // order.
    const bool anyLesson = std::any_of(read.files.cbegin(), read.files.cend(),
                                       [](const LessonFileReader::Result& file) { return file.lesson != nullptr; });
    // The English files are only read here; applyLocaleLessons decides whether to use them.
    if (!anyLesson && englishFallback && locale != kEnglish) {
        read.triedEnglish = true;
        read.englishFiles = LessonFileReader::readAll(LessonFileReader::candidates(root, kEnglish), fromAssets);
    }
    return read;
}

void LocalizationService::applyLocaleLessons(const QString& locale, const LocaleLessons& read)
{
    // English lessons stand in only when the locale gave none and English was read. If English was
    // never read, the list stays empty and no extra entry is logged.
    if (!appendLessons(locale, read.files) && read.triedEnglish) {
        logError(QStringLiteral("No lessons found for %1, attempting to load English lessons.").arg(locale));
        appendLessons(kEnglish, read.englishFiles);
    }
}

// Reports false, leaving the list as it is, when no file gave a lesson.
bool LocalizationService::appendLessons(const QString& locale, const QList<LessonFileReader::Result>& files)
{
    // Lessons are gathered apart and appended only when at least one loaded. The reader's log
    // entries and the per-file errors are written even when false is returned.
    LessonList loaded;
    for (const LessonFileReader::Result& file : files) {
        for (const QString& entry : file.logEntries)
            logError(entry);
        if (file.lesson) {
            loaded.append(file.lesson);
            continue;
        }
        const QString entry =
            QStringLiteral("Error loading lesson from %1 for locale %2: %3").arg(file.source, locale, file.error);
        qWarning().noquote() << entry;
        logError(entry);
    }
    if (loaded.isEmpty())
        return false;
    lessons_.append(loaded);
    return true;
}

void LocalizationService::sortLessons()
{
    // A stable sort keeps file order among equal sort orders, so a lesson appended by
    // reloadLessonFromFile goes after its equals.
    std::stable_sort(lessons_.begin(), lessons_.end(),
                     [](const std::shared_ptr<Lesson>& a, const std::shared_ptr<Lesson>& b) {
                         return a->sortOrder < b->sortOrder;
                     });
}

QString LocalizationService::localeFolder(const QString& locale) const
{
    // Requires customBasePath_ to hold a value; every caller checks this first.
    return *customBasePath_ + QLatin1Char('/') + locale;
}

// ---------------------------------------------------------------------------------------------
// Locales

Json LocalizationService::readStringsDocument(const QString& code) const
{
    // Unlike readLocaleStrings, this has no English default: a missing ui.json throws.
    if (!customBasePath_)
        return parseObject(AssetBundle::read(QStringLiteral("assets/%1/ui.json").arg(code)), kUiFile);
    return parseObject(FileIO::readFile(localeFolder(code) + QStringLiteral("/ui.json")), kUiFile);
}

void LocalizationService::switchLocale(const QString& code)
{
    // The list and strings are cleared and the code set before reading. After a throw the store
    // therefore holds the new code, with empty strings and no lessons.
    finishPendingLoad();
    lessons_.clear();
    uiStrings_ = Json::object();
    currentLocale_ = code;
    Json strings;
    try {
        // The code becomes part of a path, so "../x" is refused up front; that FileSystemError is
        // turned into LocaleNotFoundException below.
        if (!isPlainFileName(code))
            throw FileSystemError("Not a locale folder name: " + code.toStdString());
        strings = readStringsDocument(code);
    } catch (const std::exception& error) {
        const QString message =
            QStringLiteral("Error loading ui.json for %1: %2").arg(code, errorText(error));
        logError(message);
        throw LocaleNotFoundException(code, message);
    }
    uiStrings_ = std::move(strings);
    // There is no English fallback here, so a locale without lessons leaves the list empty.
    applyLocaleLessons(code, readLocaleLessons(customBasePath_, code, false));
    sortLessons();
    Q_EMIT changed();
}

QStringList LocalizationService::getAvailableLocales() const
{
    QStringList available;
    // Assets cannot be listed, so each known code is probed by reading its ui.json, in table
    // order.
    if (!customBasePath_) {
        for (const auto& [code, name] : languageNames_) {
            try {
                AssetBundle::read(QStringLiteral("assets/%1/ui.json").arg(code));
                available.append(code);
            } catch (const std::exception& error) {
                qInfo().noquote() << "ui.json not found for" << code << "in assets:" << error.what();
            }
        }
        return available;
    }
    const QDir root(*customBasePath_);
    if (!root.exists())
        return available;
    // Subfolders come sorted by name, and only known codes with a readable ui.json are kept. For
    // example "de", "en" and "xx" give "de" and "en"; "xx" is skipped without a log entry.
    for (const QString& code : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!isKnownLanguage(code))
            continue;
        try {
            FileIO::readFile(root.filePath(code) + QStringLiteral("/ui.json"));
            available.append(code);
        } catch (const std::exception& error) {
            logError(QStringLiteral("ui.json not found for %1 in custom path: %2")
                         .arg(code, errorText(error)));
        }
    }
    return available;
}

bool LocalizationService::isKnownLanguage(const QString& code) const
{
    return std::any_of(languageNames_.begin(), languageNames_.end(),
                       [&](const auto& entry) { return entry.first == code; });
}

void LocalizationService::setLanguageName(const QString& code, const QString& name)
{
    // An existing code gets the new name, while an unknown one is appended, so getAvailableLocales
    // recognises it from then on.
    for (auto& entry : languageNames_) {
        if (entry.first == code) {
            entry.second = name;
            return;
        }
    }
    languageNames_.append({code, name});
}

QString LocalizationService::getFullLanguageName(const QString& code) const
{
    for (const auto& [known, name] : languageNames_) {
        if (known == code)
            return name;
    }
    // An unknown code is returned as it is.
    return code;
}

// ---------------------------------------------------------------------------------------------
// Strings and settings

QString LocalizationService::getString(const QString& key) const
{
    const auto found = uiStrings_.find(key.toStdString());
    // A missing or null key logs at debug level and returns the key itself, so getString("ok")
    // gives "ok"; a non-text value throws instead.
    if (found == uiStrings_.end() || found->is_null()) {
        qDebug().noquote() << "Localization key" << ('"' + key + '"') << "not found.";
        return key;
    }
    if (!found->is_string())
        throw AppException(QStringLiteral("The interface string \"%1\" is not a text").arg(key));
    return QString::fromStdString(found->get_ref<const std::string&>());
}

bool LocalizationService::hideExport() const
{
    const auto found = uiStrings_.find("hide_export");
    // Absent or null means false; any other non-boolean throws AppException.
    if (found == uiStrings_.end() || found->is_null())
        return false;
    if (!found->is_boolean())
        throw AppException(QStringLiteral("The setting \"hide_export\" is not true or false"));
    return found->get<bool>();
}

QString LocalizationService::dictionaryApiKey() const
{
    const auto api = uiStrings_.find("dictionary_api");
    // Any mismatch in shape yields an empty string instead of throwing.
    if (api == uiStrings_.end() || !api->is_object())
        return {};
    const auto key = api->find("key");
    if (key == api->end() || !key->is_string())
        return {};
    return QString::fromStdString(key->get_ref<const std::string&>());
}

namespace {
std::optional<QString> optionalText(const Json& strings, const char* key)
{
    const auto found = strings.find(key);
    // A value that is not text counts as absent.
    if (found == strings.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get_ref<const std::string&>());
}
}  // namespace

std::optional<QString> LocalizationService::unlockPasswordSalt() const
{
    return optionalText(uiStrings_, "unlock_password_salt");
}

std::optional<QString> LocalizationService::unlockPasswordHash() const
{
    return optionalText(uiStrings_, "unlock_password_hash");
}

// ---------------------------------------------------------------------------------------------
// Writing

QString LocalizationService::requireCustomRoot(const QString& refusal) const
{
    // Writing is refused with the given message while the built-in set is active.
    if (!customBasePath_)
        throw AppException(refusal);
    return *customBasePath_;
}

// Joins a path below the root and refuses names that would lead outside it.
QString LocalizationService::checkedPathInRoot(const QString& root, const QString& relativePath) const
{
    // absoluteFilePath joins relativePath to root. FileIO::isInside then decides whether the
    // result still lies below root, and only afterwards is the path cleaned.
    const QString path = QDir(root).absoluteFilePath(relativePath);
    if (!FileIO::isInside(path, root))
        throw AppException(QStringLiteral("The path %1 lies outside the lesson set").arg(relativePath));
    return QDir::cleanPath(path);
}

QString LocalizationService::saveLesson(const Lesson& lesson, const QString& locale)
{
    const QString root =
        requireCustomRoot(QStringLiteral("Cannot save lesson: customBasePath is not set."));
    QString path;
    // A lesson read from a file is written back to that file, keeping its name even when its id
    // changed.
    if (lesson.filePath) {
        path = *lesson.filePath;
    } else {
        // Both the locale and "<id>.json" must each be one path component, so an id such as "a/b"
        // is refused.
        if (!isPlainFileName(locale) || !isPlainFileName(lesson.lessonId + QStringLiteral(".json")))
            throw AppException(QStringLiteral("The lesson id \"%1\" cannot be used as a file name")
                                   .arg(lesson.lessonId));
        path = checkedPathInRoot(root, locale + QLatin1Char('/') + lesson.lessonId + QStringLiteral(".json"));
        // Creates the locale folder when this is its first lesson.
        QDir().mkpath(QFileInfo(path).absolutePath());
    }
    FileIO::writeFileAtomically(path, JsonDocument::toCompactUtf8(lesson.toJson()), root);
    return path;
}

void LocalizationService::reloadLessonFromFile(const QString& path)
{
    finishPendingLoad();
    if (!QFileInfo::exists(path)) {
        logError(QStringLiteral("File not found for reloading: %1").arg(path));
        return;
    }
    try {
        std::shared_ptr<Lesson> lesson =
            LessonFileReader::read(path, !customBasePath_ && AssetBundle::isAssetKey(path));
        // The lesson is read before anything is removed, so a read that throws leaves the list
        // untouched; a successful read replaces every lesson from the same path.
        lessons_.removeIf([&](const std::shared_ptr<Lesson>& known) { return known->filePath == path; });
        lessons_.append(std::move(lesson));
    } catch (const std::exception& error) {
        logError(QStringLiteral("Error reloading lesson from file %1: %2").arg(path, errorText(error)));
        return;
    }
    sortLessons();
    Q_EMIT changed();
}

void LocalizationService::deleteLesson(const QString& lessonId, const QString& locale)
{
    finishPendingLoad();
    const QString root =
        requireCustomRoot(QStringLiteral("Cannot delete lesson: customBasePath is not set."));
    // The path a lesson with this id would get if it were saved as a new lesson.
    const QString namedAfterId =
        checkedPathInRoot(root, locale + QLatin1Char('/') + lessonId + QStringLiteral(".json"));
    // A lesson's own file may bear another name (the built-in lessons are "01_greetings.json"
    // and so on, and a saved lesson keeps its file when its id changes): delete the files the
    // lessons with this id were read from, so that none of them comes back at the next load.
    QStringList files = lessonFilesWithId(lessonId, checkedPathInRoot(root, locale));
    // Both lists hold cleaned absolute paths, so contains() compares like with like.
    if (QFileInfo::exists(namedAfterId) && !files.contains(namedAfterId))
        files.append(namedAfterId);
    // With nothing to delete, the miss is logged and the method returns without throwing or
    // emitting.
    if (files.isEmpty()) {
        logError(QStringLiteral("Lesson file not found: %1").arg(namedAfterId));
        return;
    }
    for (const QString& file : files) {
        // The first failure throws. Files removed before it stay removed, and the list in memory
        // is unchanged.
        if (!QFile::remove(file))
            throw FileSystemError("Cannot delete " + file.toStdString());
    }
    lessons_.removeIf([&](const std::shared_ptr<Lesson>& lesson) { return lesson->lessonId == lessonId; });
    Q_EMIT changed();
}

QStringList LocalizationService::lessonFilesWithId(const QString& lessonId, const QString& localeFolder) const
{
    QStringList files;
    for (const std::shared_ptr<Lesson>& lesson : lessons_) {
        if (lesson->lessonId != lessonId || !lesson->filePath)
            continue;
        // Normalised so that lessons read through differing paths to the same file appear once,
        // and only files directly in localeFolder count.
        const QString file = QDir::cleanPath(QFileInfo(*lesson->filePath).absoluteFilePath());
        if (QFileInfo(file).absolutePath() == localeFolder && QFileInfo::exists(file) && !files.contains(file))
            files.append(file);
    }
    return files;
}

void LocalizationService::installLocale(const QString& code, const QString& name)
{
    finishPendingLoad();
    const QString root =
        requireCustomRoot(QStringLiteral("Cannot install locale: customBasePath is not set."));
    // The code becomes a folder name, so it must be one path component.
    if (!isPlainFileName(code))
        throw AppException(QStringLiteral("\"%1\" is not a valid locale code").arg(code));
    const QString folder = checkedPathInRoot(root, code);
    if (!QDir().mkpath(folder))
        throw FileSystemError("Cannot create the folder " + folder.toStdString());
    // The bundled English strings become the new locale's ui.json, replacing any already there.
    FileIO::writeFileAtomically(folder + QStringLiteral("/ui.json"), AssetBundle::read(kDefaultsAsset), root);
    // The name is kept only in languageNames_.
    setLanguageName(code, name);
    Q_EMIT changed();
}

void LocalizationService::saveUiStrings(const QString& locale, const Json& strings)
{
    finishPendingLoad();
    const QString root =
        requireCustomRoot(QStringLiteral("Cannot save UI strings: customBasePath is not set."));
    if (!isPlainFileName(locale))
        throw AppException(QStringLiteral("\"%1\" is not a valid locale code").arg(locale));
    const QString folder = checkedPathInRoot(root, locale);
    QDir().mkpath(folder);
    FileIO::writeFileAtomically(folder + QStringLiteral("/ui.json"), JsonDocument::toCompactUtf8(strings),
                                root);
    // Only the active locale's strings in memory follow the file; saving another locale only
    // writes its file.
    if (locale == currentLocale_) {
        uiStrings_ = strings;
        Q_EMIT changed();
    }
}

void LocalizationService::updateLessonSetSecurity(bool hideExport, const std::optional<QString>& password)
{
    // A copy, so uiStrings_ changes only through saveUiStrings after the write has worked.
    Json strings = uiStrings_;
    strings["hide_export"] = hideExport;
    if (password && !password->isEmpty()) {
        // A fresh salt each time, so saving the same password again stores a different hash.
        const QString salt = PasswordService::generateSalt();
        strings["unlock_password_salt"] = salt.toStdString();
        strings["unlock_password_hash"] = PasswordService::hashPassword(*password, salt).toStdString();
    } else {
        strings.erase("unlock_password_salt");
        strings.erase("unlock_password_hash");
    }
    saveUiStrings(currentLocale_, strings);
}
