/*
 * Tests the LocalizationService singleton. It picks a locale from the stored override or the
 * system locale, reads that locale's ui.json strings and lesson files from the built-in assets
 * (load with nullopt) or from a custom lessonsets folder, and falls back to English strings or
 * English lessons when the locale's own are missing or broken. Each test gets fresh services from
 * TestEnvironment::initServices, builds a set on disk with LessonSetBuilder, loads it, and then
 * checks the lessons, the strings, the changed and lessonsLoaded signals, and the entries
 * collected by ErrorLogService. The write operations save, delete and reload lesson files and
 * ui.json, and each of them refuses to run without a custom base path.
 */
#include "services/localization_service.h"

#include "io/asset_bundle.h"
#include "io/json_document.h"
#include "services/app_exception.h"
#include "services/error_log_service.h"
#include "services/locale_not_found_exception.h"
#include "services/storage_service.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"

#include <QDateTime>
#include <QFileInfo>
#include <functional>
#include <limits>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// English strings for custom sets. They lack most keys (check_answer_button among them), so the
// merge tests can watch missing keys being added.
const QByteArray kEnglishStrings = R"({"app_title":"Custom English","teaching":"es-ES","feedback_correct":"Right!"})";

// Returns empty bytes when the file cannot be opened, so a missing file compares as empty rather
// than failing.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the singleton's current lesson list in order, so tests compare the order as well as the
// membership.
QStringList lessonIds()
{
    QStringList ids;
    for (const auto& lesson : LocalizationService::instance().lessons())
        ids.append(lesson->lessonId);
    return ids;
}

class LocalizationServiceTest : public ::testing::Test {
protected:
    // initServices gives each test fresh services, so overrides, logs and loaded state do not leak
    // between tests.
    void SetUp() override { environment.initServices(); }

    // The override is stored in StorageService and read by the next load; without one, load
    // follows the system locale.
    void overrideLocale(const QString& code) { StorageService::instance().setLocaleOverride(code); }
    // Custom sets live under documents/lessonsets, which is the folder passed to load.
    QString customRoot() const { return QDir(environment.documents()).filePath(QStringLiteral("lessonsets")); }
    LessonSetBuilder customSet() const { return LessonSetBuilder(customRoot()); }
    QStringList log() const { return ErrorLogService::instance().getErrors(); }

    TestEnvironment environment;
    // A reference to the singleton, bound once per test.
    LocalizationService& store = LocalizationService::instance();
};

TEST_F(LocalizationServiceTest, BuiltInSetForALocaleWithoutStringsFallsBackToEnglish)
{
    // The built-in assets have no French strings, so load falls back to English silently: no log
    // entry, and no custom path.
    overrideLocale(QStringLiteral("fr"));
    store.load(std::nullopt);
    EXPECT_EQ(store.currentLocale(), QStringLiteral("en"));
    EXPECT_FALSE(store.customBasePath().has_value());
    EXPECT_FALSE(store.lessons().isEmpty());
    // getString returns the key itself for missing keys, so a title different from the key shows
    // that the strings were actually loaded.
    EXPECT_NE(store.appTitle(), QStringLiteral("app_title"));
    EXPECT_TRUE(log().isEmpty()) << log().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LocalizationServiceTest, BuiltInLessonsAreSortedAndKnowTheirAssetKeys)
{
    overrideLocale(QStringLiteral("en"));
    store.load(std::nullopt);
    ASSERT_FALSE(store.lessons().isEmpty());
    // Starting at the smallest int lets the first lesson pass; every later lesson must have a sort
    // order no smaller than the one before it.
    int previous = std::numeric_limits<int>::min();
    for (const auto& lesson : store.lessons()) {
        EXPECT_GE(lesson->sortOrder, previous);
        previous = lesson->sortOrder;
        ASSERT_TRUE(lesson->filePath.has_value());
        EXPECT_TRUE(lesson->filePath->startsWith(QStringLiteral("assets/en/"))) << lesson->filePath->toStdString();
    }
}

TEST_F(LocalizationServiceTest, SystemLanguageIsUsedWithoutOverrideAndDeprecatedCodesAreNormalised)
{
    // The current default locale is saved and restored before the checks, so a failing expectation
    // cannot leave later tests running under Hebrew.
    const QLocale previous;
    // iw is the deprecated code for Hebrew; the expected locale is he, the set's folder name.
    QLocale::setDefault(QLocale(QStringLiteral("iw_IL")));
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).uiJson(QStringLiteral("he"), R"({"app_title":"Hebrew"})")
        .lesson(QStringLiteral("he"), QStringLiteral("h1"), 1);
    store.load(customRoot());
    QLocale::setDefault(previous);
    EXPECT_EQ(store.currentLocale(), QStringLiteral("he"));
    EXPECT_EQ(store.appTitle(), QStringLiteral("Hebrew"));
}

TEST_F(LocalizationServiceTest, CustomLocaleWithoutLessonsUsesItsStringsWithEnglishLessons)
{
    customSet()
        .uiJson(QStringLiteral("en"), kEnglishStrings)
        .uiJson(QStringLiteral("de"), R"({"app_title":"Deutsch"})")
        .lesson(QStringLiteral("en"), QStringLiteral("e1"), 1);
    overrideLocale(QStringLiteral("de"));
    store.load(customRoot());
    EXPECT_EQ(store.currentLocale(), QStringLiteral("de"));
    EXPECT_EQ(store.appTitle(), QStringLiteral("Deutsch"));
    EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("e1")});
    // The locale keeps its own strings and its code, and only the lessons fall back to English,
    // with exactly one log entry.
    EXPECT_EQ(log(), QStringList{QStringLiteral("No lessons found for de, attempting to load English lessons.")});
}

TEST_F(LocalizationServiceTest, CustomLocaleFolderWithoutUiJsonUsesEnglishDefaultsAndWritesNothing)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("fr"), QStringLiteral("f1"), 1);
    overrideLocale(QStringLiteral("fr"));
    store.load(customRoot());
    EXPECT_EQ(store.currentLocale(), QStringLiteral("fr"));
    EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("f1")});
    // The strings come from the built-in English asset, not from the set's own English ui.json,
    // and the merge does not create a ui.json for fr.
    EXPECT_EQ(store.getString(QStringLiteral("app_title")),
              QString::fromStdString(JsonDocument::parse(AssetBundle::read(QStringLiteral("assets/en/ui.json")))["app_title"].get<std::string>()));
    EXPECT_FALSE(QFile::exists(customRoot() + QStringLiteral("/fr/ui.json")));
}

TEST_F(LocalizationServiceTest, MissingKeysAreMergedFromTheEnglishDefaultsOnce)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("en"), QStringLiteral("e1"), 1);
    overrideLocale(QStringLiteral("en"));
    const QString uiPath = customRoot() + QStringLiteral("/en/ui.json");

    store.load(customRoot());
    const Json merged = JsonDocument::parse(readAll(uiPath));
    EXPECT_EQ(merged["app_title"], "Custom English") << "existing keys keep their value";
    EXPECT_TRUE(merged.contains("check_answer_button")) << "missing keys are added";
    EXPECT_EQ(store.getString(QStringLiteral("check_answer_button")),
              QString::fromStdString(merged["check_answer_button"].get<std::string>()));

    // An arbitrary old timestamp. If the second load rewrote the file, its modification time would
    // no longer match this one.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    {
        QFile file(uiPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    store.load(customRoot());
    EXPECT_EQ(QFileInfo(uiPath).lastModified(), old) << "a complete ui.json is not written again";
}

TEST_F(LocalizationServiceTest, LoadNotifiesOnlyWhenTheMergeSavesTheCurrentLocale)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("en"), QStringLiteral("e1"), 1);
    overrideLocale(QStringLiteral("en"));
    QSignalSpy changes(&store, &LocalizationService::changed);
    store.load(customRoot());  // merges and saves "en" while "en" is current: one notification
    EXPECT_EQ(changes.count(), 1);
    store.load(customRoot());  // nothing to merge
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(LocalizationServiceTest, BrokenLessonFilesAreLoggedAndSkipped)
{
    struct Case {
        const char* file;
        QByteArray content;
    };
    // Each case breaks in a different way: not JSON, an array, sort_order as a string, sort_order
    // written as 3.0, nesting 100000 levels deep, an id that is not valid UTF-8, and no exercises.
    // Each must log one entry and be skipped.
    const QList<Case> broken = {
        {"not_json.json", "{ this is not json"},
        {"array.json", "[1, 2, 3]"},
        {"wrong_type.json", R"({"lesson_id":"x","lesson_name":"X","sort_order":"3","exercises":[]})"},
        {"fraction.json", R"({"lesson_id":"x","lesson_name":"X","sort_order":3.0,"exercises":[]})"},
        {"deep.json", QByteArray(100000, '[') + QByteArray(100000, ']')},
        {"bad_utf8.json", "{\"lesson_id\":\"\xff\xfe\",\"lesson_name\":\"X\",\"exercises\":[]}"},
        {"no_exercises.json", R"({"lesson_id":"x","lesson_name":"X"})"},
    };
    LessonSetBuilder set = customSet();
    set.uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("en"), QStringLiteral("good"), 1);
    for (const Case& c : broken)
        set.file(QStringLiteral("en/") + QString::fromUtf8(c.file), c.content);
    overrideLocale(QStringLiteral("en"));

    store.load(customRoot());
    EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("good")});
    const QString entries = log().join(QLatin1Char('\n'));
    for (const Case& c : broken) {
        // The entry names the file under the absolute path of the custom root, followed by the
        // locale folder.
        const QString expected = QStringLiteral("Error loading lesson from %1/en/%2 for locale en: ")
                                     .arg(QDir(customRoot()).absolutePath(), QString::fromUtf8(c.file));
        EXPECT_TRUE(entries.contains(expected)) << c.file << "\n" << entries.toStdString();
    }
}

TEST_F(LocalizationServiceTest, OversizedLessonFileIsRefusedUnread)
{
    LessonSetBuilder set = customSet();
    set.uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("en"), QStringLiteral("good"), 1);
    QFile huge(customRoot() + QStringLiteral("/en/huge.json"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // resize sets the file to 64 MiB without writing any content; the load must skip the file and
    // log an entry for it.
    ASSERT_TRUE(huge.resize(64LL * 1024 * 1024));
    huge.close();
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("good")});
    EXPECT_TRUE(log().join(QLatin1Char('\n')).contains(QStringLiteral("huge.json for locale en: ")));
}

TEST_F(LocalizationServiceTest, MalformedEnglishStringsAreLoggedWithoutFallback)
{
    customSet().uiJson(QStringLiteral("en"), "[not an object]").lesson(QStringLiteral("en"), QStringLiteral("e1"), 1);
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    EXPECT_EQ(store.currentLocale(), QStringLiteral("en"));
    // When the set's English strings are broken there is nothing further to fall back to: one
    // entry is logged, every key reads back as itself, and the lessons still load.
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log().first().startsWith(QStringLiteral("Error loading ui.json for en: ")));
    EXPECT_EQ(store.getString(QStringLiteral("app_title")), QStringLiteral("app_title"));
    EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("e1")});
}

TEST_F(LocalizationServiceTest, MalformedLocaleStringsFallBackToTheSetsEnglishStrings)
{
    customSet()
        .uiJson(QStringLiteral("en"), kEnglishStrings)
        .uiJson(QStringLiteral("de"), "{broken")
        .lesson(QStringLiteral("en"), QStringLiteral("e1"), 1);
    overrideLocale(QStringLiteral("de"));
    store.load(customRoot());
    // Broken German strings switch the whole store to English, and the set's custom title shows
    // that the set's English strings are used.
    EXPECT_EQ(store.currentLocale(), QStringLiteral("en"));
    EXPECT_EQ(store.appTitle(), QStringLiteral("Custom English"));
    ASSERT_FALSE(log().isEmpty());
    EXPECT_TRUE(log().first().startsWith(QStringLiteral("Error loading ui.json for de: ")));
}

TEST_F(LocalizationServiceTest, AvailableLocalesListOnlyKnownCodesWithReadableStrings)
{
    customSet()
        .uiJson(QStringLiteral("en"), kEnglishStrings)
        .uiJson(QStringLiteral("de"), "{}")
        .uiJson(QStringLiteral("xx"), "{}")
        .file(QStringLiteral("ru/readme.txt"), "no strings here");
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    // The log is cleared after load, so the single entry checked below comes from
    // getAvailableLocales itself.
    ErrorLogService::instance().clearErrors();
    // xx has readable strings but is not a known code, and ru has no ui.json, so only de and en
    // are listed, in that order.
    EXPECT_EQ(store.getAvailableLocales(), (QStringList{QStringLiteral("de"), QStringLiteral("en")}));
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log().first().startsWith(QStringLiteral("ui.json not found for ru in custom path: ")));

    // Installing xx with a name registers it: it is then listed, and its name is returned.
    store.installLocale(QStringLiteral("xx"), QStringLiteral("Xish"));
    EXPECT_TRUE(store.getAvailableLocales().contains(QStringLiteral("xx")));
    EXPECT_EQ(store.getFullLanguageName(QStringLiteral("xx")), QStringLiteral("Xish"));
}

TEST_F(LocalizationServiceTest, LanguageNamesFollowTheTable)
{
    EXPECT_EQ(store.getFullLanguageName(QStringLiteral("el")), QStringLiteral("Greek"));
    EXPECT_EQ(store.getFullLanguageName(QStringLiteral("sr")), QStringLiteral("Serbian"));
    // An unknown code is returned unchanged as its own name.
    EXPECT_EQ(store.getFullLanguageName(QStringLiteral("tlh")), QStringLiteral("tlh"));
    // The table has 16 entries, and es sits at index 8.
    ASSERT_EQ(store.languageNames().size(), 16);
    EXPECT_EQ(store.languageNames().at(8).first, QStringLiteral("es"));
}

TEST_F(LocalizationServiceTest, BuiltInSetOffersItsLocalesInTableOrder)
{
    overrideLocale(QStringLiteral("en"));
    store.load(std::nullopt);
    const QStringList locales = store.getAvailableLocales();
    ASSERT_FALSE(locales.isEmpty());
    EXPECT_EQ(locales.first(), QStringLiteral("en"));
}

TEST_F(LocalizationServiceTest, StringsAndSettingsReadStrictly)
{
    // The values are read strictly: nested keys such as dictionary_api.key are reachable, a
    // missing hash gives nullopt, a missing key gives the key itself, and a non-string value read
    // as a string throws.
    customSet().uiJson(QStringLiteral("en"),
                       R"({"app_title":"T","hide_export":true,"dictionary_api":{"key":"k-1"},
                           "unlock_password_salt":"s","count":3})");
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    EXPECT_EQ(store.getString(QStringLiteral("missing_key")), QStringLiteral("missing_key"));
    EXPECT_TRUE(store.hideExport());
    EXPECT_EQ(store.dictionaryApiKey(), QStringLiteral("k-1"));
    EXPECT_EQ(store.unlockPasswordSalt(), QStringLiteral("s"));
    EXPECT_FALSE(store.unlockPasswordHash().has_value());
    EXPECT_THROW(store.getString(QStringLiteral("count")), AppException);

    // Rewrites en/ui.json and reloads it, so that a string where a bool is expected throws when
    // read.
    customSet().uiJson(QStringLiteral("en"), R"({"hide_export":"yes"})");
    store.load(customRoot());
    EXPECT_THROW(store.hideExport(), AppException);
}

TEST_F(LocalizationServiceTest, WritesAreRefusedForTheBuiltInSet)
{
    overrideLocale(QStringLiteral("en"));
    store.load(std::nullopt);
    Lesson lesson;
    lesson.lessonId = QStringLiteral("x");
    const QList<std::pair<std::function<void()>, QString>> refusals = {
        {[&] { store.saveLesson(lesson, QStringLiteral("en")); },
         QStringLiteral("Cannot save lesson: customBasePath is not set.")},
        {[&] { store.deleteLesson(QStringLiteral("x"), QStringLiteral("en")); },
         QStringLiteral("Cannot delete lesson: customBasePath is not set.")},
        {[&] { store.installLocale(QStringLiteral("fr"), QStringLiteral("French")); },
         QStringLiteral("Cannot install locale: customBasePath is not set.")},
        {[&] { store.saveUiStrings(QStringLiteral("en"), Json::object()); },
         QStringLiteral("Cannot save UI strings: customBasePath is not set.")},
    };
    // Each write must throw an AppException whose message is given and whose what() adds an
    // "Exception: " prefix; if no exception is thrown, ADD_FAILURE records it.
    for (const auto& [operation, message] : refusals) {
        try {
            operation();
            ADD_FAILURE() << "not refused: " << message.toStdString();
        } catch (const AppException& error) {
            EXPECT_EQ(error.message(), message);
            EXPECT_EQ(QString::fromUtf8(error.what()), QStringLiteral("Exception: ") + message);
        }
    }
}

TEST_F(LocalizationServiceTest, SwitchLocaleReplacesStringsAndLessonsAndNotifies)
{
    customSet()
        .uiJson(QStringLiteral("en"), kEnglishStrings)
        .uiJson(QStringLiteral("de"), R"({"app_title":"Deutsch"})")
        .lesson(QStringLiteral("en"), QStringLiteral("e1"), 1)
        .lesson(QStringLiteral("de"), QStringLiteral("d2"), 2)
        .lesson(QStringLiteral("de"), QStringLiteral("d1"), 1);
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    QSignalSpy changes(&store, &LocalizationService::changed);
    store.switchLocale(QStringLiteral("de"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(store.appTitle(), QStringLiteral("Deutsch"));
    // The German lessons come back sorted by sort order (d1 with 1 before d2 with 2), even though
    // d2 was written first.
    EXPECT_EQ(lessonIds(), (QStringList{QStringLiteral("d1"), QStringLiteral("d2")}));
}

TEST_F(LocalizationServiceTest, SwitchToAMissingLocaleThrowsAndLeavesTheStoreEmpty)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("en"), QStringLiteral("e1"), 1);
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    try {
        // it has no folder in the set.
        store.switchLocale(QStringLiteral("it"));
        FAIL() << "no exception";
    } catch (const LocaleNotFoundException& error) {
        EXPECT_EQ(error.locale(), QStringLiteral("it"));
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Error loading ui.json for it: ")));
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("LocaleNotFoundException: Error loading")));
        EXPECT_TRUE(QString::fromUtf8(error.what()).endsWith(QStringLiteral(" (Locale: it)")));
        // The failure is logged exactly once, under its message; afterwards the store is empty,
        // yet it still reports it as the current locale.
        EXPECT_EQ(log(), QStringList{error.message()});
    }
    EXPECT_TRUE(store.lessons().isEmpty());
    EXPECT_EQ(store.getString(QStringLiteral("app_title")), QStringLiteral("app_title"));
    EXPECT_EQ(store.currentLocale(), QStringLiteral("it"));
}

TEST_F(LocalizationServiceTest, SaveThenReloadReplacesTheLessonFromTheSameFile)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings)
        .lesson(QStringLiteral("en"), QStringLiteral("a"), 1)
        .lesson(QStringLiteral("en"), QStringLiteral("b"), 2);
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    // The first lesson is a, with sort order 1; it is moved to 3, past b's 2.
    Lesson changed = *store.lessons().first();
    changed.lessonName = QStringLiteral("Renamed");
    changed.sortOrder = 3;
    QSignalSpy changes(&store, &LocalizationService::changed);
    // saveLesson writes to the file the lesson was read from and returns that path, and it emits
    // no signal until the reload.
    const QString path = store.saveLesson(changed, QStringLiteral("en"));
    EXPECT_EQ(path, *changed.filePath);
    EXPECT_EQ(changes.count(), 0) << "saving alone does not change the list";
    store.reloadLessonFromFile(path);
    EXPECT_EQ(changes.count(), 1);
    // After the reload the edited a replaces its old entry, in place of being added again, and it
    // sorts after b.
    EXPECT_EQ(lessonIds(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(store.lessons().last()->lessonName, QStringLiteral("Renamed"));
}

TEST_F(LocalizationServiceTest, NewLessonIsSavedUnderItsIdAndUnsafeIdsAreRefused)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("en"), QStringLiteral("a"), 1);
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    Lesson lesson;
    lesson.lessonId = QStringLiteral("new_lesson");
    lesson.lessonName = QStringLiteral("New");
    // A new lesson has no file path, so it is saved as <locale>/<id>.json, with lesson_id as the
    // first key.
    const QString path = store.saveLesson(lesson, QStringLiteral("en"));
    EXPECT_EQ(QFileInfo(path).absoluteFilePath(),
              QFileInfo(customRoot() + QStringLiteral("/en/new_lesson.json")).absoluteFilePath());
    const Json written = JsonDocument::parse(readAll(path));
    EXPECT_EQ(written.begin().key(), "lesson_id");
    EXPECT_EQ(written["lesson_name"], "New");

    // Ids with "..", either slash separator, or a leading slash must be refused before any file is
    // written.
    for (const QString& unsafe : {QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral("/abs"), QStringLiteral("a\\b")}) {
        lesson.lessonId = unsafe;
        EXPECT_THROW(store.saveLesson(lesson, QStringLiteral("en")), AppException) << unsafe.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QDir(environment.documents()).filePath(QStringLiteral("escape.json"))));
}

TEST_F(LocalizationServiceTest, ReloadOfAMissingOrBrokenFileLogsAndKeepsTheList)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("en"), QStringLiteral("a"), 1);
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    const QString missing = customRoot() + QStringLiteral("/en/missing.json");
    store.reloadLessonFromFile(missing);
    // A missing file logs one exact entry and changes nothing else.
    EXPECT_EQ(log(), QStringList{QStringLiteral("File not found for reloading: ") + missing});

    ErrorLogService::instance().clearErrors();
    const QString brokenPath = customRoot() + QStringLiteral("/en/a.json");
    // Overwrites a.json with broken JSON after it was loaded; the reload then logs an entry and
    // keeps the old lesson a.
    customSet().file(QStringLiteral("en/a.json"), "{broken");
    store.reloadLessonFromFile(brokenPath);
    EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("a")});
    ASSERT_EQ(log().size(), 1);
    EXPECT_TRUE(log().first().startsWith(QStringLiteral("Error reloading lesson from file ") + brokenPath + QStringLiteral(": ")));
}

TEST_F(LocalizationServiceTest, DeleteRemovesTheFilesTheLessonsWithTheIdWereReadFrom)
{
    customSet()
        .uiJson(QStringLiteral("en"), kEnglishStrings)
        .file(QStringLiteral("en/01_other_name.json"), LessonSetBuilder::minimalLessonJson(QStringLiteral("odd"), 1, QStringLiteral("Odd")))
        .lesson(QStringLiteral("en"), QStringLiteral("twin"), 2)
        .file(QStringLiteral("en/twin_copy.json"), LessonSetBuilder::minimalLessonJson(QStringLiteral("twin"), 3, QStringLiteral("Twin")))
        .lesson(QStringLiteral("de"), QStringLiteral("twin"), 2);
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    // The order is odd (1), twin (2), twin (3).
    ASSERT_EQ(lessonIds(), (QStringList{QStringLiteral("odd"), QStringLiteral("twin"), QStringLiteral("twin")}));

    QSignalSpy changes(&store, &LocalizationService::changed);
    store.deleteLesson(QStringLiteral("odd"), QStringLiteral("en"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(QFile::exists(customRoot() + QStringLiteral("/en/01_other_name.json"))) << "a file not named after the id";

    // Deleting by id removes every en file whose lesson carries that id, whatever the file's name,
    // and emits one signal per call.
    store.deleteLesson(QStringLiteral("twin"), QStringLiteral("en"));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(lessonIds().isEmpty());
    EXPECT_FALSE(QFile::exists(customRoot() + QStringLiteral("/en/twin.json")));
    EXPECT_FALSE(QFile::exists(customRoot() + QStringLiteral("/en/twin_copy.json")));
    EXPECT_TRUE(QFile::exists(customRoot() + QStringLiteral("/de/twin.json"))) << "other locales keep their lesson";

    store.load(customRoot());
    EXPECT_TRUE(lessonIds().isEmpty()) << "nothing deleted comes back";
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(LocalizationServiceTest, DeletingALessonWithoutAFileChangesNothing)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("en"), QStringLiteral("kept"), 1);
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());

    QSignalSpy changes(&store, &LocalizationService::changed);
    store.deleteLesson(QStringLiteral("missing"), QStringLiteral("en"));
    EXPECT_EQ(changes.count(), 0);
    // The entry names the cleaned absolute path that a file named after the id would have.
    EXPECT_EQ(log(), QStringList{QStringLiteral("Lesson file not found: ")
                                  + QDir::cleanPath(QDir(customRoot()).absoluteFilePath(QStringLiteral("en/missing.json")))});
    EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("kept")});
}

TEST_F(LocalizationServiceTest, InstallLocaleCopiesTheEnglishDefaultsAndNotifies)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("en"), QStringLiteral("a"), 1);
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    QSignalSpy changes(&store, &LocalizationService::changed);
    store.installLocale(QStringLiteral("pt"), QStringLiteral("Portuguese"));
    EXPECT_EQ(changes.count(), 1);
    // The new locale's ui.json is a byte copy of the built-in English asset, not of the set's own
    // English strings.
    EXPECT_EQ(readAll(customRoot() + QStringLiteral("/pt/ui.json")), AssetBundle::read(QStringLiteral("assets/en/ui.json")));
    EXPECT_EQ(store.currentLocale(), QStringLiteral("en")) << "installing does not switch";
    // A code with a path component is refused.
    EXPECT_THROW(store.installLocale(QStringLiteral("../pt"), QStringLiteral("Bad")), AppException);
}

TEST_F(LocalizationServiceTest, SavingStringsNotifiesOnlyForTheActiveLocale)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).uiJson(QStringLiteral("de"), "{}")
        .lesson(QStringLiteral("en"), QStringLiteral("a"), 1);
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());
    QSignalSpy changes(&store, &LocalizationService::changed);
    Json german = Json::object();
    german["app_title"] = "Neu";
    store.saveUiStrings(QStringLiteral("de"), german);
    EXPECT_EQ(changes.count(), 0);
    // A save for a locale that is not current writes compact JSON and emits no signal.
    EXPECT_EQ(readAll(customRoot() + QStringLiteral("/de/ui.json")), QByteArray(R"({"app_title":"Neu"})"));

    Json english = store.uiStrings();
    english["app_title"] = "Changed";
    store.saveUiStrings(QStringLiteral("en"), english);
    // A save for the current locale notifies and updates the strings in memory.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(store.appTitle(), QStringLiteral("Changed"));
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading the lessons in the background at start-up, and the checker's read-only load

class BackgroundLoadTest : public LocalizationServiceTest {
protected:
    // German strings whose lessons are all broken, so English stands in; English with good
    // lessons, a broken file and a lesson without a name (which logs its own entry first).
    void writeSetWithProblems()
    {
        LessonSetBuilder set = customSet();
        set.uiJson(QStringLiteral("en"), kEnglishStrings)
            .uiJson(QStringLiteral("de"), R"({"app_title":"Deutsch"})")
            .file(QStringLiteral("de/kaputt.json"), "{ kaputt")
            .file(QStringLiteral("en/broken.json"), "[1]")
            .file(QStringLiteral("en/nameless.json"), R"({"lesson_id":"n","lesson_name":null,"exercises":[]})");
        // There are 40 lessons, l00 to l39 (padded to two digits), with sort orders i % 3, so many
        // lessons share a sort order and the two loads must break the ties the same way.
        for (int i = 0; i < 40; ++i)
            set.lesson(QStringLiteral("en"), QStringLiteral("l%1").arg(i, 2, 10, QLatin1Char('0')), i % 3);
        // de has strings but only a broken lesson, so its lessons fall back to English.
        overrideLocale(QStringLiteral("de"));
    }
};

TEST_F(BackgroundLoadTest, StartLoadEndsWithTheSameLessonsLogAndLocaleAsLoad)
{
    writeSetWithProblems();
    store.load(customRoot());
    const QStringList loadedIds = lessonIds();
    const QStringList loadedLog = log();
    ASSERT_EQ(loadedIds.size(), 40);
    // Five entries in this order: kaputt fails, the English fallback note, broken fails, the
    // nameless lesson's own parse entry, then the nameless file's failure.
    ASSERT_EQ(loadedLog.size(), 5) << loadedLog.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(loadedLog.at(0).startsWith(QStringLiteral("Error loading lesson from ")));
    EXPECT_TRUE(loadedLog.at(0).contains(QStringLiteral("kaputt.json for locale de")));
    EXPECT_EQ(loadedLog.at(1), QStringLiteral("No lessons found for de, attempting to load English lessons."));
    EXPECT_TRUE(loadedLog.at(2).contains(QStringLiteral("broken.json for locale en")));
    EXPECT_TRUE(loadedLog.at(3).startsWith(QStringLiteral("Failed to parse Lesson from JSON. Field: lesson_name")))
        << "a file's own entries come before the entry of its failure";
    EXPECT_TRUE(loadedLog.at(4).contains(QStringLiteral("nameless.json for locale en")));

    QSignalSpy loaded(&store, &LocalizationService::lessonsLoaded);
    // startLoad loads the strings at once and leaves the lessons pending until lessonsLoaded; the
    // end state must match that of the synchronous load above.
    store.startLoad(customRoot());
    EXPECT_TRUE(store.lessonsPending());
    EXPECT_EQ(store.appTitle(), QStringLiteral("Deutsch")) << "the strings are in at once";
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_FALSE(store.lessonsPending());
    EXPECT_EQ(lessonIds(), loadedIds) << "same order, equal sort orders included";
    EXPECT_EQ(log(), loadedLog);
    EXPECT_EQ(store.currentLocale(), QStringLiteral("de"));
}

TEST_F(BackgroundLoadTest, AnyOperationFinishesTheBackgroundLoadFirst)
{
    writeSetWithProblems();
    QSignalSpy loaded(&store, &LocalizationService::lessonsLoaded);
    store.startLoad(customRoot());
    // Asking for the lessons blocks until the background load is applied, which emits
    // lessonsLoaded once.
    EXPECT_EQ(store.lessons().size(), 40) << "asking for the lessons waits for them";
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(log().size(), 5);
    // Waiting 20 ms lets queued events run, which shows that the finished thread's own delivery is
    // not applied a second time.
    QTest::qWait(20);
    EXPECT_EQ(loaded.count(), 1) << "the finished thread's own call does not apply it twice";

    store.startLoad(customRoot());
    overrideLocale(QStringLiteral("en"));
    store.load(customRoot());  // a new load comes after the pending one, whose report it clears
    EXPECT_EQ(loaded.count(), 2);
    EXPECT_EQ(store.currentLocale(), QStringLiteral("en"));
    EXPECT_EQ(lessonIds().size(), 40);
    // With en current there is no German stage, which leaves three entries: broken, the nameless
    // parse entry and the nameless failure.
    EXPECT_EQ(log().size(), 3) << log().join(QLatin1Char('\n')).toStdString();
}

TEST_F(LocalizationServiceTest, ReadOnlyLoadCompletesTheStringsInMemoryAndWritesNothing)
{
    customSet().uiJson(QStringLiteral("en"), kEnglishStrings).lesson(QStringLiteral("en"), QStringLiteral("e1"), 1);
    overrideLocale(QStringLiteral("en"));
    const QString uiPath = customRoot() + QStringLiteral("/en/ui.json");
    QSignalSpy changes(&store, &LocalizationService::changed);

    // ReadOnly fills in the missing keys in memory only: the file keeps its exact bytes and no
    // signal is emitted.
    store.load(customRoot(), LocalizationService::LoadMode::ReadOnly);
    EXPECT_EQ(readAll(uiPath), kEnglishStrings);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(store.getString(QStringLiteral("app_title")), QStringLiteral("Custom English"));
    EXPECT_NE(store.getString(QStringLiteral("check_answer_button")), QStringLiteral("check_answer_button"));
    // Only keys added by the merge appear in unsavedMergedKeys; keys already in the file do not.
    EXPECT_TRUE(store.unsavedMergedKeys().contains(QStringLiteral("check_answer_button")));
    EXPECT_FALSE(store.unsavedMergedKeys().contains(QStringLiteral("app_title")));

    // A normal load afterwards saves the merge and empties unsavedMergedKeys.
    store.load(customRoot());
    EXPECT_NE(readAll(uiPath), kEnglishStrings) << "a normal load still saves the completed strings";
    EXPECT_TRUE(store.unsavedMergedKeys().isEmpty());
}
