/*
 * Decides whether a launch runs without a window and, if it does, carries it out. isHeadless scans
 * the raw argv before any Qt application exists, so the caller can choose between runHeadless and
 * the window. runHeadless creates a QCoreApplication, parses the options and dispatches to help,
 * version, install or check, each of which prints to the standard streams and returns the exit
 * status. fileArgument picks the first argument that is not an option and returns it as an
 * absolute, cleaned path for the window to open.
 */
#include "app_command_line.h"

#include "build_settings.h"
#include "platform/plugin_registry.h"
#include "services/error_log_service.h"
#include "services/lesson_set_actions.h"
#include "services/lesson_set_checker.h"
#include "services/storage_service.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <cstring>

namespace {
// These are matched either exactly or followed by "=value" by isHeadless; --locale alone never
// starts a headless run.
const char* const kHeadlessOptions[] = {"--check", "--install", "--help", "-h", "--version", "-v"};

// check and install each take a value, and locale defaults to "en" when it is not given.
struct Options {
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("Load the lesson set folder or .lessonsets.zip archive at <path> "
                                            "without a window, print every problem found and a summary, "
                                            "and exit with status 1 if there was a problem."),
                             QStringLiteral("path")};
    QCommandLineOption install{QStringLiteral("install"),
                               QStringLiteral("Install the .lessonsets.zip archive at <archive> as the lesson set "
                                              "of this user, as the menu's open action does (progress is reset), "
                                              "and exit with status 1 if it could not be installed."),
                               QStringLiteral("archive")};
    QCommandLineOption locale{QStringLiteral("locale"),
                              QStringLiteral("Interface locale to load with --check (default: en)."),
                              QStringLiteral("code"), QStringLiteral("en")};
};

// Prints the problems, then the notes, then the summary. The status is 0 only when the report
// passed; any exception from loading becomes status 1 with its message on standard error.
int runCheck(const QString& path, const QString& locale)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const LessonSetChecker::Report report = LessonSetChecker::check(path, locale);
        for (const QString& problem : report.problems)
            out << problem << '\n';
        for (const QString& note : report.notes())
            out << note << '\n';
        out << report.summary() << '\n';
        return report.passed() ? 0 : 1;
    } catch (const std::exception& error) {
        err << "Cannot check " << path << ": " << error.what() << '\n';
        return 1;
    }
}
}  // namespace

// Installs with the user's own preferences and documents folder; problems the load meets are
// logged to a private file, so a running window's log is left alone.
int runInstall(const QString& archive, PluginRegistry& registry)
{
    QTextStream out(stdout);
    try {
        // The registry is made active before the storage service initialises. The log path is also
        // set before the install runs, so that problems the load meets go to the temporary file.
        PluginRegistry::setActive(&registry);
        StorageService::instance().init();
        // The folder and its log file are deleted when logFolder goes out of scope at return.
        QTemporaryDir logFolder;
        ErrorLogService::instance().setLogPath(QDir(logFolder.path()).filePath(QStringLiteral("errors.txt")));
        const int status = LessonSetActions::installFromCommandLine(archive, out);
        // The log service is reset while the temporary folder still exists.
        ErrorLogService::instance().resetForTests();
        return status;
    } catch (const std::exception& error) {
        // Unlike runCheck, the failure message goes to standard output.
        out << "Cannot install " << archive << ": " << error.what() << '\n';
        return 1;
    }
}

bool AppCommandLine::isHeadless(int argc, char** argv)
{
    // Starts at 1 to skip the program name. For example, "--install=a.zip" matches "--install"
    // because '=' follows, while "--installer" does not match.
    for (int i = 1; i < argc; ++i) {
        for (const char* option : kHeadlessOptions) {
            const size_t length = std::strlen(option);
            if (std::strncmp(argv[i], option, length) == 0 && (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}

int AppCommandLine::runHeadless(int argc, char** argv, PluginRegistry& registry)
{
    // A QCoreApplication is used, so no GUI is created for these options.
    QCoreApplication application(argc, argv);
    // The same names as the window, so the same preferences and folders are used.
    QCoreApplication::setOrganizationName(QStringLiteral("Wordwell"));
    QCoreApplication::setApplicationName(QStringLiteral("Wordwell"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(BuildSettings::kVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Wordwell: learn a foreign language from lesson sets. Without options, opens the application window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    Options options;
    parser.addOption(options.check);
    parser.addOption(options.install);
    parser.addOption(options.locale);
    // An unknown option or a missing value gives status 2, kept apart from the 1 of a failed check
    // or install.
    if (!parser.parse(application.arguments())) {
        QTextStream(stderr) << parser.errorText() << "\n\n" << parser.helpText();
        return 2;
    }
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(version)) {
        QTextStream(stdout) << "quillpad " << BuildSettings::kVersion << '\n';
        return 0;
    }
    // When both --install and --check are given, --install takes precedence.
    if (parser.isSet(options.install))
        return runInstall(parser.value(options.install), registry);
    // Reached with --check set, since isHeadless sends only its own options here, and help,
    // version and install have already returned.
    return runCheck(parser.value(options.check), parser.value(options.locale));
}

std::optional<QString> AppCommandLine::fileArgument(const QStringList& arguments)
{
    // Index 0, empty arguments and anything that starts with '-' are skipped; only the first
    // remaining argument is used, and std::nullopt is returned when none is left.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        // A file URL becomes its local path. A plain "a.zip" has no scheme, so it is not a
        // local-file URL and is kept as given.
        const QUrl url(argument);
        const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
        // Relative paths resolve against the current directory and are cleaned: "sets/../a.zip" in
        // /home/u becomes /home/u/a.zip.
        return QDir::cleanPath(QDir::current().absoluteFilePath(path));
    }
    return std::nullopt;
}
