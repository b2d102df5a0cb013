#pragma once

#include "io/json.h"
#include "models/lesson.h"
#include "services/lesson_file_reader.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The active lesson set: where it lies, the interface strings of the active locale and that
// locale's lessons sorted by sort order. Screens read texts through getString() and keep the
// shared lesson records the store lists; editors write through the save operations.
// Emits changed() after a locale switch, a lesson reload or deletion, a locale installation and
// a save of the active locale's strings.
//
// Start-up uses startLoad(), which returns as soon as the strings are in and reads the lesson
// files on worker threads meanwhile; lessonsLoaded() tells when they are in. Until then every
// other operation (lessons() included) first waits for them, so no caller ever sees half a
// load, and the log entries of the load are written in the same order as by load().
class LocalizationService : public QObject {
    Q_OBJECT

public:
    using LessonList = QList<std::shared_ptr<Lesson>>;

    // A normal load saves the strings of a custom set once it has completed them with the
    // English keys they lack. A read-only load (the lesson set checker's) writes nothing: the
    // completed strings stay in memory and unsavedMergedKeys() lists what was added.
    enum class LoadMode { Normal, ReadOnly };

    static LocalizationService& instance();
    ~LocalizationService() override;

    // Activates the custom lesson set at path, or the built-in set when path is absent.
    void load(const std::optional<QString>& path, LoadMode mode = LoadMode::Normal);
    // The same, but the lessons are read in the background: strings, locale and root are set
    // when it returns; lessonsLoaded() follows once the lessons are in.
    void startLoad(const std::optional<QString>& path);
    // True while the lessons of a startLoad() are still being read.
    bool lessonsPending() const { return pending_ != nullptr; }
    // Blocks until the lessons of a startLoad() are in (emitting lessonsLoaded()); returns at
    // once when none are pending.
    void waitForLessons();
    // Activates another locale of the active set; throws LocaleNotFoundException.
    void switchLocale(const QString& code);
    QStringList getAvailableLocales() const;
    QString getFullLanguageName(const QString& code) const;
    QString getString(const QString& key) const;

    QString teachingLanguage() const { return getString(QStringLiteral("teaching")); }
    QString appTitle() const { return getString(QStringLiteral("app_title")); }
    QString appDescription() const { return getString(QStringLiteral("app_description")); }
    QString appIcon() const { return getString(QStringLiteral("app_icon")); }
    bool hideExport() const;
    QString dictionaryApiKey() const;
    std::optional<QString> unlockPasswordSalt() const;
    std::optional<QString> unlockPasswordHash() const;

    // Writes a lesson file and returns its path; the list is not changed.
    QString saveLesson(const Lesson& lesson, const QString& locale);
    void reloadLessonFromFile(const QString& path);
    void deleteLesson(const QString& lessonId, const QString& locale);
    void installLocale(const QString& code, const QString& name);
    void saveUiStrings(const QString& locale, const Json& strings);
    // Sets the lock of the active locale ("hide_export") and saves its strings. A password that is
    // present and not empty replaces the stored salt and hash with new ones; otherwise both are
    // removed. Throws like saveUiStrings; the strings in memory change only when the save worked.
    void updateLessonSetSecurity(bool hideExport, const std::optional<QString>& password);

    std::optional<QString> customBasePath() const { return customBasePath_; }
    QString currentLocale() const { return currentLocale_; }
    const Json& uiStrings() const { return uiStrings_; }
    // Waits for lessons still being read first.
    const LessonList& lessons() const;
    // The English keys the last read-only load added to the strings without saving them.
    const QStringList& unsavedMergedKeys() const { return unsavedMergedKeys_; }
    // Codes and English names of the known languages, in table order.
    const QList<QPair<QString, QString>>& languageNames() const { return languageNames_; }

    void resetForTests();

Q_SIGNALS:
    void changed();
    // The lessons of a startLoad() are in.
    void lessonsLoaded();

private:
    struct LocaleLessons;
    struct PendingLoad;

    LocalizationService();

    // Steps of load() up to the lessons; returns the locale whose lessons are to be read.
    QString loadStrings(const std::optional<QString>& path, LoadMode mode);
    QString chooseLocale() const;
    Json readEnglishDefaults() const;
    Json readLocaleStrings(const QString& locale, const Json& defaults) const;
    bool mergeMissingDefaults(const QString& locale, const Json& defaults);
    void loadFallbackEnglishStrings(const QString& locale);
    // Reads the lessons of a locale and, when allowed and none of its files gave a lesson, the
    // English ones. Touches no state of the store, so it may run on a worker thread.
    static LocaleLessons readLocaleLessons(const std::optional<QString>& root, const QString& locale,
                                           bool englishFallback);
    // Logs what the reading met, in file order, and appends the lessons.
    void applyLocaleLessons(const QString& locale, const LocaleLessons& read);
    bool appendLessons(const QString& locale, const QList<LessonFileReader::Result>& files);
    void finishPendingLoad();
    Json readStringsDocument(const QString& locale) const;
    void sortLessons();
    QString localeFolder(const QString& locale) const;
    QString requireCustomRoot(const QString& refusal) const;
    QString checkedPathInRoot(const QString& root, const QString& relativePath) const;
    // The existing files in localeFolder that loaded lessons with this id were read from.
    QStringList lessonFilesWithId(const QString& lessonId, const QString& localeFolder) const;
    bool isKnownLanguage(const QString& code) const;
    void setLanguageName(const QString& code, const QString& name);

    std::optional<QString> customBasePath_;
    QString currentLocale_ = QStringLiteral("en");
    Json uiStrings_ = Json::object();
    LessonList lessons_;
    QList<QPair<QString, QString>> languageNames_;
    LoadMode loadMode_ = LoadMode::Normal;
    QStringList unsavedMergedKeys_;
    std::unique_ptr<PendingLoad> pending_;
    quint64 loadSerial_ = 0;
};
