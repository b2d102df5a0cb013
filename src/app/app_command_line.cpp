#include "app_command_line.h"

#include "build_settings.h"
#include "services/lesson_set_checker.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstring>

namespace {
const char* const kHeadlessOptions[] = {"--check", "--help", "-h", "--version", "-v"};

struct Options {
    QCommandLineOption check{QStringLiteral("check"),
                             QStringLiteral("Load the lesson set folder or .lessonsets.zip archive at <path> "
                                            "without a window, print every problem found and a summary, "
                                            "and exit with status 1 if there was a problem."),
                             QStringLiteral("path")};
    QCommandLineOption locale{QStringLiteral("locale"),
                              QStringLiteral("Interface locale to load with --check (default: en)."),
                              QStringLiteral("code"), QStringLiteral("en")};
};

int runCheck(const QString& path, const QString& locale)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const LessonSetChecker::Report report = LessonSetChecker::check(path, locale);
        for (const QString& problem : report.problems)
            out << problem << '\n';
        out << report.summary() << '\n';
        return report.passed() ? 0 : 1;
    } catch (const std::exception& error) {
        err << "Cannot check " << path << ": " << error.what() << '\n';
        return 1;
    }
}
}  // namespace

bool AppCommandLine::isHeadless(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : kHeadlessOptions) {
            const size_t length = std::strlen(option);
            if (std::strncmp(argv[i], option, length) == 0 && (argv[i][length] == '\0' || argv[i][length] == '='))
                return true;
        }
    }
    return false;
}

int AppCommandLine::runHeadless(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillpad"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(BuildSettings::kVersion));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Wordwell: learn a foreign language from lesson sets. Without options, opens the application window."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    Options options;
    parser.addOption(options.check);
    parser.addOption(options.locale);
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
    return runCheck(parser.value(options.check), parser.value(options.locale));
}
