#pragma once

#include "io/json.h"
#include "models/lesson.h"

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
class LocalizationService : public QObject {
    Q_OBJECT

public:
    using LessonList = QList<std::shared_ptr<Lesson>>;

    static LocalizationService& instance();

    // Activates the custom lesson set at path, or the built-in set when path is absent.
    void load(const std::optional<QString>& path);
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
    const LessonList& lessons() const { return lessons_; }
    // Codes and English names of the known languages, in table order.
    const QList<QPair<QString, QString>>& languageNames() const { return languageNames_; }

    void resetForTests();

Q_SIGNALS:
    void changed();

private:
    LocalizationService();

    QString chooseLocale() const;
    Json readEnglishDefaults() const;
    Json readLocaleStrings(const QString& locale, const Json& defaults) const;
    bool mergeMissingDefaults(const QString& locale, const Json& defaults);
    void loadFallbackEnglishStrings(const QString& locale);
    bool loadLessonsOf(const QString& locale);
    QStringList lessonCandidates(const QString& locale) const;
    std::shared_ptr<Lesson> readLesson(const QString& keyOrPath) const;
    Json readStringsDocument(const QString& locale) const;
    void sortLessons();
    QString localeFolder(const QString& locale) const;
    QString requireCustomRoot(const QString& refusal) const;
    QString checkedPathInRoot(const QString& root, const QString& relativePath) const;
    bool isKnownLanguage(const QString& code) const;
    void setLanguageName(const QString& code, const QString& name);

    std::optional<QString> customBasePath_;
    QString currentLocale_ = QStringLiteral("en");
    Json uiStrings_ = Json::object();
    LessonList lessons_;
    QList<QPair<QString, QString>> languageNames_;
};
