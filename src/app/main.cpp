// Start-up sequence of the application.
#include "app_main.h"

#include "app_theme.h"
#include "my_app.h"
#include "platform/plugin_registry.h"
#include "providers/exam_provider.h"
#include "screens/exam_result_screen.h"
#include "screens/fatal_startup_screen.h"
#include "services/error_log_service.h"
#include "services/installed_lesson_set.h"
#include "services/localization_service.h"
#include "services/my_http_overrides.h"
#include "services/storage_service.h"
#include "services/tts_service.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <cxxabi.h>
#include <memory>
#include <optional>
#include <typeinfo>

namespace {
// Empties (or creates) "errors.txt" in the temporary directory, so that the log only ever holds
// entries of this run, and hands its path to the error log.
void openErrorLog(const PluginRegistry& registry)
{
    const QString folder = registry.directories().temporaryDirectory();
    if (!QDir().mkpath(folder))
        throw std::runtime_error("Cannot create the temporary directory " + folder.toStdString());
    const QString path = QDir(folder).filePath(QStringLiteral("errors.txt"));
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Cannot create the error log " + path.toStdString() + ": "
                                 + log.errorString().toStdString());
    ErrorLogService::instance().setLogPath(path);
}

// An installation cut short by a crash leaves a staging or a set-aside folder beside
// "lessonsets"; put the last complete set back before loading it.
void finishInterruptedInstallation()
{
    try {
        InstalledLessonSet::cleanUpLeftovers();
    } catch (const std::exception& error) {
        qWarning().noquote() << "Could not clean up an interrupted installation:" << error.what();
    }
}

QString readLogContent()
{
    const auto path = ErrorLogService::instance().logPath();
    if (!path)
        return {};
    QFile log(*path);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll());
}

QString typeNameOf(const std::exception& error)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && name ? name.get() : typeid(error).name());
}

void showFatalScreen(QMainWindow& window, const std::exception& error, const QString& failedStep)
{
    AppTheme::apply(*qApp, false);
    // C++ exceptions carry no stack trace; name the exception type and the start-up step instead.
    const QString stack = QStringLiteral("%1 thrown while %2").arg(typeNameOf(error), failedStep);
    window.setWindowTitle(QStringLiteral("Error"));
    window.setCentralWidget(
        new FatalStartupScreen(QString::fromUtf8(error.what()), stack, readLogContent()));
}
}  // namespace

StartupOutcome runApp(PluginRegistry& registry, QMainWindow& window)
{
    PluginRegistry::setActive(&registry);
    std::optional<QString> customLessonSetPath;
    try {
        MyHttpOverrides::install();
        // An ended exam replaces the screens above the home screen with its result.
        ExamProvider::instance().setResultPresenter(&ExamResultScreen::presentFrom);
        StorageService::instance().init();
        openErrorLog(registry);
        finishInterruptedInstallation();
        customLessonSetPath = StorageService::instance().getCustomLessonSetPath();
    } catch (const std::exception& error) {
        return {StartupOutcome::State::PreparationFailed, QString::fromUtf8(error.what())};
    }

    QString step = QStringLiteral("loading the lesson set");
    try {
        // The strings are needed now; the lesson files are read on worker threads while the
        // window comes up, and the home screen shows them (and the load report) once they are in.
        LocalizationService::instance().startLoad(customLessonSetPath);
        step = QStringLiteral("setting the speech language");
        TtsService::instance().setLanguage(LocalizationService::instance().teachingLanguage());
        step = QStringLiteral("building the root view");
        AppTheme::apply(*qApp, AppTheme::desktopPrefersDark());
        window.setWindowTitle(MyApp::title());
        window.setCentralWidget(new MyApp);
    } catch (const std::exception& error) {
        // The fatal screen shows the whole load's log, lesson entries included.
        try {
            LocalizationService::instance().waitForLessons();
        } catch (const std::exception& logProblem) {
            qWarning().noquote() << "Could not finish reading the lessons:" << logProblem.what();
        }
        showFatalScreen(window, error, step);
        return {StartupOutcome::State::Failed, QString::fromUtf8(error.what())};
    }
    return {StartupOutcome::State::Running, {}};
}

void openLessonSetArchive(QMainWindow& window, const QString& path)
{
    if (auto* app = qobject_cast<MyApp*>(window.centralWidget())) {
        app->openLessonSetArchive(path);
        return;
    }
    qWarning().noquote() << "Cannot open" << path << "because Wordwell did not start";
}
