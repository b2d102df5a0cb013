/*
 * Tests for LessonSetActions: opening a lesson-set archive, resetting to the built-in set,
 * exporting in two steps (prepareExport, then finishExport), and installing from the command line.
 * Before an action, installPreviousSet puts in place a custom set whose interface strings carry an
 * "[old]" mark, plus progress and preferences. Each result message therefore shows whether it was
 * read from the old set, the new set or the built-in set. After a success, the new files must be
 * installed and only the custom path preference may remain. After a refusal, the old set's files,
 * preferences, loaded lessons and documents folder must match the snapshot byte for byte. A
 * preferences store that can be made to throw simulates failures that happen after the install.
 */
#include "services/lesson_set_actions.h"

#include "io/asset_bundle.h"
#include "io/json_document.h"
#include "platform/memory_preferences_store.h"
#include "services/error_log_service.h"
#include "services/installed_lesson_set.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/folder_tree.h"
#include "support/lesson_set_builder.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTextStream>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace {

// Creates any missing parent folders first so a path under scratch can be written directly. The
// path is returned so that archive builders can hand it straight to openArchive.
QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

Json builtInStrings()
{
    // Reads the built-in English interface strings from the bundled asset, so expected messages
    // follow that file and are not copied into the test.
    return JsonDocument::parse(AssetBundle::read(QStringLiteral("assets/en/ui.json")));
}

// An interface string of the built-in English set, read from the asset itself.
QString builtInString(const char* key)
{
    return QString::fromStdString(builtInStrings()[key].get<std::string>());
}

QByteArray lesson(const char* id)
{
    // Builds a minimal lesson JSON whose lesson id is the given id, using LessonSetBuilder.
    return LessonSetBuilder::minimalLessonJson(QString::fromUtf8(id), 1, QString());
}

// The set installed before each action, with texts of its own so that a message shows which
// set it was read from. Loading it completes its ui.json with the missing English defaults.
FolderTree::Files previousSet()
{
    // This ui.json holds only a few keys. installPreviousSet takes its file snapshot after
    // loading, so the completed file is the baseline that refusals are compared against.
    return {
        {QStringLiteral("en/ui.json"),
         QByteArrayLiteral(R"({"app_title":"Old","teaching":"es-ES",)"
                           R"("invalid_file_snackbar":"[old] not a lesson set archive",)"
                           R"("invalid_lesson_set_snackbar":"[old] not a valid lesson set",)"
                           R"("failed_to_load_lesson_set_snackbar":"[old] cannot open: ",)"
                           R"("failed_to_reset_lesson_set_snackbar":"[old] cannot reset: "})")},
        {QStringLiteral("en/old_lesson.json"), lesson("old_lesson")},
        {QStringLiteral("media/old.bin"), QByteArray("\x00\x01\x02\xff", 4)},
    };
}

// The set an archive brings. Its English strings are complete, so loading rewrites no file.
FolderTree::Files newSet()
{
    // Starts from the full built-in strings and changes two of them. The set also holds a
    // non-ASCII file name, a hidden file and binary audio, so a round trip has to keep all three
    // exactly.
    Json strings = builtInStrings();
    strings["app_title"] = "New";
    strings["lesson_set_loaded_snackbar"] = "[new] loaded";
    return {
        {QStringLiteral("en/ui.json"), JsonDocument::toCompactUtf8(strings)},
        {QStringLiteral("en/new_lesson.json"), lesson("new_lesson")},
        {QStringLiteral("de/Übung.json"), lesson("uebung")},
        {QStringLiteral("audio/clip.mp3"), QByteArray(3000, '\x7f')},
        {QStringLiteral("notes/.hidden"), QByteArrayLiteral("hidden")},
    };
}

// Packs tree with the zip tool, which also writes folder entries.
QString zipWithTool(const QString& scratch, const QString& name, const FolderTree::Files& tree)
{
    // The tree is written under scratch/name and zipped from inside that folder with ".", so
    // entries are relative to the set root. The archive gets kArchiveSuffix so that it passes the
    // name check. The process is given up to 60 seconds.
    const QString source = QDir(scratch).filePath(name);
    FolderTree::write(source, tree);
    const QString zipPath = QDir(scratch).filePath(name + LessonSetActions::kArchiveSuffix);
    QProcess zip;
    zip.setWorkingDirectory(source);
    zip.start(QStringLiteral("zip"),
              {QStringLiteral("-q"), QStringLiteral("-r"), zipPath, QStringLiteral(".")});
    EXPECT_TRUE(zip.waitForFinished(60000));
    EXPECT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    return zipPath;
}

QString zipWithPython(const QString& scratch, const QString& name, const QString& body,
                      const QString& argument)
{
    // Lets a case write entries FolderTree::pack would not produce. body is a script of add(...)
    // calls, and argument is what the hostile case's script reads as sys.argv[2].
    const QString zipPath = QDir(scratch).filePath(name + LessonSetActions::kArchiveSuffix);
    FolderTree::zipWithPython(zipPath, body, argument);
    return zipPath;
}

// Behaves like the in-memory store until failClear is set. Then clear throws, which makes the step
// that clears preferences after an install fail.
class FailingPreferencesStore : public MemoryPreferencesStore {
public:
    void clear() override
    {
        if (failClear)
            throw std::runtime_error("the preferences store is read-only");
        MemoryPreferencesStore::clear();
    }
    bool failClear = false;
};

// Ownership goes to the TestEnvironment, and created keeps a raw pointer so tests can switch
// failClear later. The pointer stays valid only while the environment owns the store.
std::unique_ptr<PreferencesStore> makePreferencesStore(FailingPreferencesStore*& created)
{
    auto store = std::make_unique<FailingPreferencesStore>();
    created = store.get();
    return store;
}

class LessonSetActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The locale chosen once the override is cleared is the system's; make it English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        environment.initServices();
        // The folder a custom set is installed into. Every action under test writes its result
        // here.
        installed = InstalledLessonSet::folder();
        ASSERT_TRUE(QDir().mkpath(scratch()));
    }
    // systemLocale was captured when the fixture was constructed, before SetUp replaced the
    // default, so the test restores the locale that was in force before it ran.
    void TearDown() override { QLocale::setDefault(systemLocale); }

    // The state before an action: a custom set installed, loaded and recorded, with progress.
    void installPreviousSet()
    {
        // Clears any earlier content so that the snapshot holds only previousSet's files.
        ASSERT_TRUE(QDir(installed).removeRecursively());
        ASSERT_NO_FATAL_FAILURE(FolderTree::write(installed, previousSet()));
        // Records a path, a locale override, a score and XP so that a successful action can be
        // checked to remove all but the path.
        storage.setCustomLessonSetPath(installed);
        storage.setLocaleOverride(QStringLiteral("en"));
        storage.setExerciseScore(QStringLiteral("old_lesson"), 0, 3);
        storage.updateLessonXp(QStringLiteral("old_lesson"), 5);
        // Loading fills in ui.json's missing English keys. The assertion below makes sure this
        // setup produced no error, so any later log entry comes from the action.
        store.load(installed);
        ASSERT_EQ(log(), QStringList{}) << log().join(QLatin1Char('\n')).toStdString();
        // Both snapshots are taken after loading. They are the reference for
        // expectPreviousSetUntouched.
        filesBefore = FolderTree::read(installed);
        preferencesBefore = preferences();
    }

    QString scratch() const { return QDir(environment.root()).filePath(QStringLiteral("scratch")); }
    QStringList log() const { return ErrorLogService::instance().getErrors(); }
    QStringList lessonIds() const
    {
        QStringList ids;
        for (const auto& lesson : store.lessons())
            ids.append(lesson->lessonId);
        return ids;
    }
    // Every stored preference as "key=value", sorted.
    QStringList preferences()
    {
        PreferencesStore& prefs = environment.preferences();
        QStringList entries;
        for (const QString& key : prefs.keys()) {
            const auto text = prefs.getString(key);
            // A key with no string value is read as an int, so each entry shows as one line of
            // text that can be compared.
            entries.append(key + QLatin1Char('=') + (text ? *text : QString::number(*prefs.getInt(key))));
        }
        entries.sort();
        return entries;
    }
    QStringList topLevel(const QString& folder) const
    {
        // Hidden and system entries are included so that a stray dot-file or leftover staging
        // folder would show up.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // The previously installed set is active and byte for byte as it was.
    void expectPreviousSetUntouched()
    {
        EXPECT_EQ(FolderTree::read(installed), filesBefore);
        EXPECT_EQ(preferences(), preferencesBefore);
        EXPECT_EQ(store.customBasePath(), installed);
        EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("old_lesson")});
        // The documents folder must hold only lessonsets, so a refused action may leave no
        // extracted or staged folder behind.
        EXPECT_EQ(topLevel(environment.documents()), QStringList{QStringLiteral("lessonsets")});
    }

    // The set at `installed` is active, recorded, and progress and locale choice are gone.
    void expectActivatedWithoutProgress()
    {
        // Exactly one preference must remain, which shows the locale override, scores and XP were
        // all cleared.
        EXPECT_EQ(preferences(), QStringList{QStringLiteral("custom_lesson_set_path=") + installed});
        EXPECT_EQ(store.customBasePath(), installed);
        EXPECT_EQ(topLevel(environment.documents()), QStringList{QStringLiteral("lessonsets")});
    }

    // Declared before environment so its nullptr initializer runs first. makePreferencesStore then
    // fills it in while environment is built. With the order swapped, the pointer would be reset
    // to null.
    FailingPreferencesStore* preferencesStore = nullptr;
    TestEnvironment environment{makePreferencesStore(preferencesStore)};
    // Both services are process-wide singletons. SetUp's initServices runs before any test body
    // uses them.
    StorageService& storage = StorageService::instance();
    LocalizationService& store = LocalizationService::instance();
    // A default-constructed QLocale takes the default in force when the fixture is built, so
    // TearDown can restore it.
    const QLocale systemLocale;
    QString installed;
    FolderTree::Files filesBefore;
    QStringList preferencesBefore;
};

TEST_F(LessonSetActionsTest, OpeningAValidArchiveInstallsRecordsAndLoadsIt)
{
    ASSERT_NO_FATAL_FAILURE(installPreviousSet());
    const QString archive = FolderTree::pack(scratch(), QStringLiteral("course"), newSet());
    // The earlier entry must be gone afterwards, so a successful open starts the log fresh.
    ErrorLogService::instance().logError(QStringLiteral("an entry of an earlier action"));

    const LessonSetActions::Outcome outcome = LessonSetActions::openArchive(archive);

    EXPECT_TRUE(outcome.ok);
    // The text comes from the new set's strings, so the new set was loaded before the message was
    // picked.
    EXPECT_EQ(outcome.message, QStringLiteral("[new] loaded")) << "the text comes from the new set";
    EXPECT_EQ(outcome.loadErrors, QStringList{});
    EXPECT_EQ(log(), QStringList{});
    // newSet's ui.json is already complete, so loading rewrote nothing and the installed files
    // equal the archive's exactly.
    EXPECT_EQ(FolderTree::read(installed), newSet());
    expectActivatedWithoutProgress();
    EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("new_lesson")});
    EXPECT_EQ(store.appTitle(), QStringLiteral("New"));
}

TEST_F(LessonSetActionsTest, ProblemsOfTheLoadedSetGoToTheDialogAndLeaveTheLog)
{
    ASSERT_NO_FATAL_FAILURE(installPreviousSet());
    FolderTree::Files withBrokenLesson = newSet();
    // The broken lesson does not stop the install. Its error is returned in loadErrors for the
    // dialog and is kept out of the log.
    withBrokenLesson.insert(QStringLiteral("en/broken.json"), "{ not json");

    const LessonSetActions::Outcome outcome = LessonSetActions::openArchive(
        FolderTree::pack(scratch(), QStringLiteral("course"), withBrokenLesson));

    EXPECT_TRUE(outcome.ok);
    ASSERT_EQ(outcome.loadErrors.size(), 1);
    EXPECT_TRUE(outcome.loadErrors.first().startsWith(QStringLiteral("Error loading lesson from ")))
        << outcome.loadErrors.first().toStdString();
    EXPECT_TRUE(outcome.loadErrors.first().contains(QStringLiteral("broken.json")));
    EXPECT_EQ(log(), QStringList{});
    EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("new_lesson")});
}

class WrongArchiveNameTest : public LessonSetActionsTest,
                             public ::testing::WithParamInterface<const char*> {};

// A wrong file name is refused before the archive is read. The message comes from the old set, and
// even the earlier log entry stays.
TEST_P(WrongArchiveNameTest, IsRefusedBeforeAnythingIsTouched)
{
    ASSERT_NO_FATAL_FAILURE(installPreviousSet());
    const QString archive =
        FolderTree::pack(scratch(), QStringLiteral("course"), newSet(), QString::fromUtf8(GetParam()));
    ErrorLogService::instance().logError(QStringLiteral("an entry of an earlier action"));

    const LessonSetActions::Outcome outcome = LessonSetActions::openArchive(archive);

    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, QStringLiteral("[old] not a lesson set archive"));
    EXPECT_EQ(log(), QStringList{QStringLiteral("an entry of an earlier action")})
        << "not even the log is cleared";
    expectPreviousSetUntouched();
}

INSTANTIATE_TEST_SUITE_P(LessonSetActions, WrongArchiveNameTest,
                         ::testing::Values("course.zip", "courselessonsets.zip", "course.lessonsets.zip.bak",
                                           "course.lessonsets"));

// Archives with the right name that must not replace the installed set.
struct RefusedArchiveCase {
    const char* name;
    std::function<QString(const QString& scratch, const QString& documents)> build;
    // Empty: the set is invalid and the message is "invalid_lesson_set_snackbar" alone;
    // otherwise a part of the error text that follows "failed_to_load_lesson_set_snackbar".
    const char* errorPart;
};

// Lets gtest print the case name in place of the raw bytes of the struct.
void PrintTo(const RefusedArchiveCase& refusedCase, std::ostream* out)
{
    *out << refusedCase.name;
}

class RefusedArchiveActionTest : public LessonSetActionsTest,
                                 public ::testing::WithParamInterface<RefusedArchiveCase> {};

TEST_P(RefusedArchiveActionTest, LeavesThePreviousSetProgressAndPathAlone)
{
    ASSERT_NO_FATAL_FAILURE(installPreviousSet());
    const QString archive = GetParam().build(scratch(), environment.documents());
    ErrorLogService::instance().logError(QStringLiteral("an entry of an earlier action"));

    const LessonSetActions::Outcome outcome = LessonSetActions::openArchive(archive);

    EXPECT_FALSE(outcome.ok);
    const QString errorPart = QString::fromUtf8(GetParam().errorPart);
    // An empty errorPart means the set was checked and found invalid, so the message is the bare
    // snackbar text. Otherwise the open failed and an error text follows the prefix.
    if (errorPart.isEmpty()) {
        EXPECT_EQ(outcome.message, QStringLiteral("[old] not a valid lesson set"));
    } else {
        EXPECT_TRUE(outcome.message.startsWith(QStringLiteral("[old] cannot open: ")))
            << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(errorPart)) << outcome.message.toStdString();
    }
    EXPECT_EQ(outcome.loadErrors, QStringList{});
    // The earlier entry is gone and only this refusal is logged, so a failing open clears the log
    // and then writes its report.
    EXPECT_EQ(log(), QStringList{outcome.message}) << "the log holds this action's report only";
    expectPreviousSetUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    LessonSetActions, RefusedArchiveActionTest,
    ::testing::Values(
        RefusedArchiveCase{"NoEnglishStringsFromTheZipTool",
                           [](const QString& scratch, const QString&) {
                               // zip writes folder entries too. The set has lessons and German
                               // strings but no en/ui.json, so it counts as invalid.
                               return zipWithTool(scratch, QStringLiteral("course"),
                                                  {{QStringLiteral("en/lesson.json"), lesson("a")},
                                                   {QStringLiteral("de/ui.json"), "{}"}});
                           },
                           ""},
        RefusedArchiveCase{"HostileEntriesAimedAtTheInstalledSet",
                           [](const QString& scratch, const QString& documents) {
                               // The entries climb out with "..", use an absolute path into the
                               // installed set, and store en/ui.json as a symbolic link (mode
                               // 0o120777, the Unix link type) whose target is the documents
                               // folder. The archive must be refused as invalid, and none of these
                               // paths may be written.
                               return zipWithPython(
                                   scratch, QStringLiteral("hostile"),
                                   QStringLiteral(
                                       "add('../lessonsets/en/ui.json', b'{}')\n"
                                       "add(sys.argv[2] + '/lessonsets/en/old_lesson.json', b'{}')\n"
                                       "add('../../evil.txt', b'evil')\n"
                                       "add('en/ui.json', sys.argv[2].encode(), mode=0o120777)"),
                                   documents);
                           },
                           ""},
        RefusedArchiveCase{"NotAZip",
                           [](const QString& scratch, const QString&) {
                               // Has the right name but plain text as content, so the ZIP reader
                               // rejects it.
                               return writeBytes(
                                   QDir(scratch).filePath(QStringLiteral("text.lessonsets.zip")),
                                   "plain text");
                           },
                           "The data is not a ZIP archive"},
        RefusedArchiveCase{"Truncated",
                           [](const QString& scratch, const QString&) {
                               // Packs a valid set and drops its last 30 bytes, so the end of the
                               // archive is missing.
                               const QByteArray whole = FolderTree::readBytes(
                                   FolderTree::pack(scratch, QStringLiteral("whole"), newSet()));
                               return writeBytes(QDir(scratch).filePath(QStringLiteral("cut.lessonsets.zip")),
                                                 whole.left(whole.size() - 30));
                           },
                           "truncated or damaged"},
        RefusedArchiveCase{"FileWhereAFolderGoes",
                           [](const QString& scratch, const QString&) {
                               // The entry "en" is a file, and "en/ui.json" then needs a folder
                               // with the same name, so extraction cannot create the folder.
                               return zipWithPython(
                                   scratch, QStringLiteral("clash"),
                                   QStringLiteral("add('en', b'x')\nadd('en/ui.json', b'{}')"), {});
                           },
                           "Cannot create folder"},
        RefusedArchiveCase{"Vanished",
                           [](const QString& scratch, const QString&) {
                               // Only a path is returned and no file is created. The error text
                               // must name the missing file.
                               return QDir(scratch).filePath(QStringLiteral("gone.lessonsets.zip"));
                           },
                           "gone.lessonsets.zip"}),
    [](const ::testing::TestParamInfo<RefusedArchiveCase>& info) { return std::string(info.param.name); });

TEST_F(LessonSetActionsTest, ResetInstallsAFullCopyOfTheBuiltInSet)
{
    ASSERT_NO_FATAL_FAILURE(installPreviousSet());

    const LessonSetActions::Outcome outcome = LessonSetActions::resetToBuiltInSet();

    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, builtInString("reset_lessonsets_success_snackbar"));
    EXPECT_EQ(outcome.loadErrors, QStringList{});
    // After the reset, the installed folder must hold a full copy of the built-in set.
    EXPECT_EQ(FolderTree::read(installed), FolderTree::builtIn());
    expectActivatedWithoutProgress();
    // Loading the built-in set directly must list the same lessons as the installed copy. The list
    // must not be empty, or the comparison would prove nothing.
    const QStringList copiedLessons = lessonIds();
    store.load(std::nullopt);
    EXPECT_EQ(copiedLessons, lessonIds());
    EXPECT_FALSE(copiedLessons.isEmpty());
}

// A preferences store that fails to clear, as a broken platform store would.
TEST_F(LessonSetActionsTest, FailuresAfterTheInstallAreReportedAndLogged)
{
    // Each pair holds a message prefix from the old set and an action. In both actions, clearing
    // preferences fails after the files are installed.
    const QList<std::pair<QString, std::function<LessonSetActions::Outcome()>>> actions = {
        {QStringLiteral("[old] cannot open: "),
         [&] {
             return LessonSetActions::openArchive(
                 FolderTree::pack(scratch(), QStringLiteral("course"), newSet()));
         }},
        {QStringLiteral("[old] cannot reset: "), [] { return LessonSetActions::resetToBuiltInSet(); }},
    };
    for (const auto& [prefix, action] : actions) {
        // The old set is reinstalled for each action, so the second action starts from the same
        // state as the first.
        ASSERT_NO_FATAL_FAILURE(installPreviousSet());
        preferencesStore->failClear = true;
        const LessonSetActions::Outcome outcome = action();
        // failClear is reset right after the action, so the checks and the next installPreviousSet
        // can clear preferences again.
        preferencesStore->failClear = false;

        EXPECT_FALSE(outcome.ok);
        // The exception text is appended to the old set's failure prefix. The log holds exactly
        // this message.
        EXPECT_EQ(outcome.message, prefix + QStringLiteral("the preferences store is read-only"));
        EXPECT_EQ(log(), QStringList{outcome.message});
        // The installed files are not checked here. Only the loaded set is: the old path and old
        // lessons stay active.
        EXPECT_EQ(store.customBasePath(), installed) << "the store keeps the set it had";
        EXPECT_EQ(lessonIds(), QStringList{QStringLiteral("old_lesson")});
    }
}

// Export followed by opening the exported archive gives the same files back.
struct ExportCase {
    const char* name;
    bool builtIn;
};

void PrintTo(const ExportCase& exportCase, std::ostream* out)
{
    *out << exportCase.name;
}

class ExportRoundTripTest : public LessonSetActionsTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportRoundTripTest, ReopensAsTheSameFiles)
{
    FolderTree::Files expected;
    if (GetParam().builtIn) {
        store.load(std::nullopt);
        expected = FolderTree::builtIn();
    } else {
        // The custom set gets a symbolic link next to newSet's files. expected stays newSet(), so
        // the link must be left out of the export.
        ASSERT_NO_FATAL_FAILURE(FolderTree::write(installed, newSet()));
        // A link to a file outside the set must not carry that file into the export.
        const QString outside = writeBytes(QDir(scratch()).filePath(QStringLiteral("private.txt")), "private");
        ASSERT_TRUE(QFile::link(outside, QDir(installed).filePath(QStringLiteral("en/link.json"))));
        storage.setCustomLessonSetPath(installed);
        store.load(installed);
        expected = newSet();
    }

    const LessonSetActions::PreparedExport prepared = LessonSetActions::prepareExport();
    ASSERT_TRUE(prepared.outcome.ok) << prepared.outcome.message.toStdString();
    // The staging folder is gone and only errors.txt remains in temporary, so prepareExport tidies
    // up after itself.
    EXPECT_EQ(topLevel(environment.temporary()), QStringList{QStringLiteral("errors.txt")})
        << "the staging folder is gone";

    const QString chosen = QDir(scratch()).filePath(LessonSetActions::kExportFileName);
    // Writes the prepared bytes unchanged to the chosen path. The success message is the snackbar
    // text followed by that path.
    const LessonSetActions::Outcome saved = LessonSetActions::finishExport(chosen, prepared.archive);
    EXPECT_TRUE(saved.ok);
    EXPECT_EQ(saved.message, builtInString("export_lessonsets_success_snackbar") + chosen);
    EXPECT_EQ(FolderTree::readBytes(chosen), prepared.archive);

    // The installed folder is removed first, so the reopened files can only come from the archive.
    ASSERT_TRUE(QDir(installed).removeRecursively());
    const LessonSetActions::Outcome reopened = LessonSetActions::openArchive(chosen);
    ASSERT_TRUE(reopened.ok) << reopened.message.toStdString();
    EXPECT_EQ(FolderTree::read(installed), expected);
}

INSTANTIATE_TEST_SUITE_P(LessonSetActions, ExportRoundTripTest,
                         ::testing::Values(ExportCase{"BuiltIn", true}, ExportCase{"Custom", false}),
                         [](const ::testing::TestParamInfo<ExportCase>& info) {
                             return std::string(info.param.name);
                         });

// Custom sets with too little to export. The set has no ui.json, so the texts are the defaults.
struct EmptyExportCase {
    const char* name;
    QStringList folders;
    const char* errorKey;
};

void PrintTo(const EmptyExportCase& emptyCase, std::ostream* out)
{
    *out << emptyCase.name;
}

class EmptyExportTest : public LessonSetActionsTest, public ::testing::WithParamInterface<EmptyExportCase> {};

TEST_P(EmptyExportTest, FailsWithTheInterfaceString)
{
    ASSERT_TRUE(QDir().mkpath(installed));
    for (const QString& folder : GetParam().folders)
        ASSERT_TRUE(QDir(installed).mkpath(folder));
    store.load(installed);

    const LessonSetActions::PreparedExport prepared = LessonSetActions::prepareExport();

    EXPECT_FALSE(prepared.outcome.ok);
    // The message is built as failure snackbar + "Exception: " + the error string. Because the set
    // has no ui.json, all parts are the built-in English texts.
    EXPECT_EQ(prepared.outcome.message, builtInString("export_lessonsets_failed_snackbar") +
                                            QStringLiteral("Exception: ") +
                                            builtInString(GetParam().errorKey));
    // A failed prepare returns no bytes and, as with success, leaves only errors.txt in temporary.
    EXPECT_TRUE(prepared.archive.isEmpty());
    EXPECT_EQ(topLevel(environment.temporary()), QStringList{QStringLiteral("errors.txt")});
}

INSTANTIATE_TEST_SUITE_P(
    LessonSetActions, EmptyExportTest,
    ::testing::Values(EmptyExportCase{"EmptyFolder", {}, "export_lessonsets_empty_source_error"},
                      EmptyExportCase{
                          "OneFolder", {QStringLiteral("en")}, "export_lessonsets_empty_source_error"},
                      EmptyExportCase{"FoldersWithoutFiles",
                                      {QStringLiteral("en"), QStringLiteral("de")},
                                      "failed_to_create_zip_error"}),
    [](const ::testing::TestParamInfo<EmptyExportCase>& info) { return std::string(info.param.name); });

TEST_F(LessonSetActionsTest, FinishExportReportsEachEnding)
{
    store.load(std::nullopt);
    // The bytes need not form a valid archive, because finishExport only writes them to the chosen
    // path.
    const QByteArray archive = "archive bytes";
    const QString existing =
        writeBytes(QDir(scratch()).filePath(QStringLiteral("old.lessonsets.zip")), "old");
    struct Ending {
        const char* name;
        std::optional<QString> chosen;
        bool ok;
        QString message;
    };
    // No choice fails with the no-path text. An existing file is replaced. A folder as target
    // fails.
    const QList<Ending> endings = {
        {"no file chosen", std::nullopt, false, builtInString("export_lessonsets_no_path_snackbar")},
        {"an existing file is replaced", existing, true,
         builtInString("export_lessonsets_success_snackbar") + existing},
        {"a folder cannot be written", scratch(), false, builtInString("export_lessonsets_failed_snackbar")},
    };
    for (const Ending& ending : endings) {
        const LessonSetActions::Outcome outcome = LessonSetActions::finishExport(ending.chosen, archive);
        EXPECT_EQ(outcome.ok, ending.ok) << ending.name;
        EXPECT_TRUE(outcome.message.startsWith(ending.message))
            << ending.name << ": " << outcome.message.toStdString();
        // When a path was chosen and writing failed, an error text must follow the snackbar text.
        // A missing choice has nothing to append.
        if (!ending.ok && ending.chosen) {
            EXPECT_GT(outcome.message.size(), ending.message.size())
                << ending.name << ": the error text follows";
        }
    }
    // The old file's content has been overwritten with the new bytes.
    EXPECT_EQ(FolderTree::readBytes(existing), archive);
}

// quillpad --install ARCHIVE
struct CommandLineCase {
    // build makes the archive under scratch. outputPart is text that must appear somewhere in the
    // command's output.
    const char* name;
    std::function<QString(const QString& scratch)> build;
    int exitCode;
    const char* outputPart;
};

void PrintTo(const CommandLineCase& commandCase, std::ostream* out)
{
    *out << commandCase.name;
}

class CommandLineInstallTest : public LessonSetActionsTest,
                               public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLineInstallTest, InstallsOrExplainsWhyNot)
{
    ASSERT_NO_FATAL_FAILURE(installPreviousSet());
    const QString archive = GetParam().build(scratch());
    QString output;
    // Output is collected in a QString through a QTextStream. flush below must run before output
    // is read.
    QTextStream out(&output);

    EXPECT_EQ(LessonSetActions::installFromCommandLine(archive, out), GetParam().exitCode);
    out.flush();

    EXPECT_TRUE(output.contains(QString::fromUtf8(GetParam().outputPart))) << output.toStdString();
    // Exit 0 means the new set is installed, with progress and the locale override cleared. Any
    // other code must leave the old set as it was.
    if (GetParam().exitCode == 0) {
        EXPECT_EQ(FolderTree::read(installed), newSet());
        expectActivatedWithoutProgress();
    } else {
        expectPreviousSetUntouched();
    }
}

INSTANTIATE_TEST_SUITE_P(
    LessonSetActions, CommandLineInstallTest,
    ::testing::Values(CommandLineCase{"Valid",
                                      [](const QString& scratch) {
                                          return FolderTree::pack(scratch, QStringLiteral("course"),
                                                                  newSet());
                                      },
                                      0, "Installed "},
                      CommandLineCase{"WrongName",
                                      [](const QString& scratch) {
                                          // The name check fails, and the output names the
                                          // required ".lessonsets.zip" ending.
                                          return FolderTree::pack(scratch, QStringLiteral("course"), newSet(),
                                                                  QStringLiteral("course.zip"));
                                      },
                                      1, "must end in \".lessonsets.zip\""},
                      CommandLineCase{"InvalidSet",
                                      [](const QString& scratch) {
                                          // The archive holds only German strings, so the set is
                                          // invalid and the output names the missing en/ui.json.
                                          return FolderTree::pack(scratch, QStringLiteral("course"),
                                                                  {{QStringLiteral("de/ui.json"), "{}"}});
                                      },
                                      1, "en/ui.json"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

} // namespace
