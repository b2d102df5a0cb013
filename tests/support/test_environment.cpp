/*
 * Sets up an isolated plugin registry for a test. The constructor creates documents and temporary
 * folders inside a temporary folder, registers fake plugins while keeping raw pointers to them for
 * the accessors, resets the service singletons and makes the registry active. The destructor
 * resets the singletons again and deactivates the registry. Storage and the error log start only
 * when initServices is called.
 */
#include "test_environment.h"

#include "platform/memory_preferences_store.h"
#include "services/error_log_service.h"
#include "services/localization_service.h"
#include "providers/exam_provider.h"
#include "services/storage_service.h"
#include "services/tts_service.h"

#include <QDir>
#include <QFile>

TestEnvironment::TestEnvironment(std::unique_ptr<PreferencesStore> preferences)
{
    QDir(folder_.path()).mkpath(QStringLiteral("documents"));
    QDir(folder_.path()).mkpath(QStringLiteral("temporary"));
    auto audio = std::make_unique<FakeAudioPlayer>();
    auto files = std::make_unique<FakeFilePicker>();
    auto speech = std::make_unique<FakeTextToSpeech>();
    auto urls = std::make_unique<FakeUrlLauncher>();
    // The raw pointers are taken before the unique_ptrs move into the registry, which then owns
    // the fakes. The pointers stay valid while registry_ lives.
    audio_ = audio.get();
    files_ = files.get();
    speech_ = speech.get();
    urls_ = urls.get();
    registry_.registerAudioPlayer(QStringLiteral("audio"), std::move(audio));
    registry_.registerFilePicker(QStringLiteral("files"), std::move(files));
    registry_.registerTextToSpeech(QStringLiteral("speech"), std::move(speech));
    registry_.registerDirectories(QStringLiteral("directories"),
                                  std::make_unique<FixedDirectoriesProvider>(documents(), temporary()));
    registry_.registerPreferences(QStringLiteral("preferences"),
                                  preferences ? std::move(preferences)
                                              : std::make_unique<MemoryPreferencesStore>());
    registry_.registerUrlLauncher(QStringLiteral("urls"), std::move(urls));
    // Singletons are reset before activation, so none carries state from an earlier test into this
    // registry.
    resetSingletons();
    PluginRegistry::setActive(&registry_);
}

TestEnvironment::~TestEnvironment()
{
    resetSingletons();
    PluginRegistry::setActive(nullptr);
}

QString TestEnvironment::documents() const { return QDir(folder_.path()).filePath(QStringLiteral("documents")); }
QString TestEnvironment::temporary() const { return QDir(folder_.path()).filePath(QStringLiteral("temporary")); }
QString TestEnvironment::errorLogPath() const { return QDir(temporary()).filePath(QStringLiteral("errors.txt")); }

void TestEnvironment::initServices()
{
    StorageService::instance().init();
    QFile log(errorLogPath());
    // Opening with Truncate creates an empty errors.txt, or empties one left from before, before
    // the error log is pointed at it.
    log.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ErrorLogService::instance().setLogPath(errorLogPath());
}

void TestEnvironment::resetSingletons()
{
    StorageService::instance().resetForTests();
    ErrorLogService::instance().resetForTests();
    LocalizationService::instance().resetForTests();
    TtsService::instance().resetForTests();
    ExamProvider::instance().resetForTests();
}
