/*
 * Turns the program's arguments into either ServerOptions or an Exit that carries text and a
 * status. parse() registers the options of the Options struct and handles --help and --version
 * first. It then reads the command word and checks each option in turn, returning at the first
 * mistake with status 2. Options with a default are read even for admin commands, so a bad
 * --listen makes those fail too.
 */
#include "server_command_line.h"

#include "build_settings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace {

const char* const kDescription = R"(Wordwell lesson server: lists, serves and takes shared lesson sets and exam results.

Commands (the default is to serve):
  approve CODE    list an unapproved public lesson (see --moderate)
  unapproved      list the lessons waiting for approval
  results         list the exam results received (--email to pick one address))";

// Option definitions, built fresh by each parse(). Those with a default value (listen,
// max-upload-mb, list-limit, threads) always yield a value; data, cert, key, mail-command and
// email read as empty when absent.
struct Options {
    QCommandLineOption listen{QStringLiteral("listen"),
                              QStringLiteral("Address and port to serve on (port 0: one the system picks)."),
                              QStringLiteral("host:port"), QStringLiteral("127.0.0.1:8080")};
    // The help text shows the default folder as computed on this machine; parse() applies it only
    // when --data is absent.
    QCommandLineOption data{QStringLiteral("data"),
                            QStringLiteral("Data folder with the database and archives (default: %1).")
                                .arg(QString::fromStdString(ServerCommandLine::defaultDataFolder())),
                            QStringLiteral("folder")};
    QCommandLineOption cert{QStringLiteral("cert"), QStringLiteral("TLS certificate chain (PEM); serves HTTPS."),
                            QStringLiteral("file")};
    QCommandLineOption key{QStringLiteral("key"), QStringLiteral("TLS private key (PEM) of --cert."),
                           QStringLiteral("file")};
    QCommandLineOption moderate{QStringLiteral("moderate"),
                                QStringLiteral("Keep public uploads unlisted until `approve CODE`.")};
    QCommandLineOption maxUpload{QStringLiteral("max-upload-mb"),
                                 QStringLiteral("Largest upload request in MiB (default 64)."), QStringLiteral("n"),
                                 QStringLiteral("64")};
    QCommandLineOption listLimit{QStringLiteral("list-limit"),
                                 QStringLiteral("Newest public lessons in one list (default 500)."),
                                 QStringLiteral("n"), QStringLiteral("500")};
    QCommandLineOption mailCommand{QStringLiteral("mail-command"),
                                   QStringLiteral("Program that mails each exam result to its exam's address, "
                                                  "message on its input, e.g. \"sendmail -t -i\"."),
                                   QStringLiteral("command")};
    QCommandLineOption threads{QStringLiteral("threads"),
                               QStringLiteral("Connections served at once (default 64)."), QStringLiteral("n"),
                               QStringLiteral("64")};
    QCommandLineOption email{QStringLiteral("email"), QStringLiteral("With results: only those for this address."),
                             QStringLiteral("address")};
};

// Status 2 marks a mistake on the command line, and main() prints any Exit with a non-zero status
// to standard error.
ServerCommandLine::Exit mistake(const QString& text)
{
    return {("wordwell-server: " + text + "\nTry 'wordwell-server --help'.\n").toStdString(), 2};
}

bool readListen(const QString& value, ServerOptions& options)
{
    // The last colon splits host from port. "[::1]:8080" gives host "::1" (brackets stripped) and
    // port 8080, and "::1:8080" gives the same. Index -1 (no colon) and 0 (":8080", empty host)
    // are rejected.
    const int colon = static_cast<int>(value.lastIndexOf(QLatin1Char(':')));
    if (colon <= 0)
        return false;
    QString host = value.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    const int port = value.mid(colon + 1).toInt(&ok);
    // An empty or non-numeric port fails toInt. Port 0 is accepted and lets the system pick.
    // "[]:80" leaves an empty host and fails.
    if (!ok || port < 0 || port > 65535 || host.isEmpty())
        return false;
    options.host = host.toStdString();
    options.port = port;
    return true;
}

// The range check is inclusive, and `out` is written only on success, so a failed read leaves the
// caller's value untouched.
bool readCount(const QString& value, int minimum, int maximum, int& out)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < minimum || number > maximum)
        return false;
    out = number;
    return true;
}

}  // namespace

std::string ServerCommandLine::defaultDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("wordwell-server"))
        .toStdString();
}

std::variant<ServerOptions, ServerCommandLine::Exit> ServerCommandLine::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const Options o;
    parser.addOptions({o.listen, o.data, o.cert, o.key, o.moderate, o.maxUpload, o.listLimit, o.mailCommand,
                       o.threads, o.email});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("approve, unapproved or results"),
                                 QStringLiteral("[command]"));
    if (!parser.parse(arguments))
        return mistake(parser.errorText());
    // Help and version are honoured only after the whole line has parsed, so an unknown option
    // wins over --help.
    if (parser.isSet(help))
        return Exit{parser.helpText().toStdString(), 0};
    if (parser.isSet(version))
        return Exit{std::string("wordwell-server ") + BuildSettings::kVersion + "\n", 0};

    ServerOptions options;
    const QStringList positional = parser.positionalArguments();
    // value(0) gives an empty string when no command is given. That leaves options.command as
    // ServerOptions initialises it, which is the serve case.
    const QString command = positional.value(0);
    if (command == QStringLiteral("approve")) {
        // approve needs exactly one code: "approve" alone and "approve A B" both fail.
        if (positional.size() != 2)
            return mistake(QStringLiteral("approve needs one lesson code."));
        options.command = ServerOptions::Command::Approve;
        options.code = positional.at(1).toStdString();
    } else if (command == QStringLiteral("unapproved") || command == QStringLiteral("results")) {
        if (positional.size() != 1)
            return mistake(command + QStringLiteral(" takes no further arguments."));
        options.command = command == QStringLiteral("results") ? ServerOptions::Command::Results
                                                               : ServerOptions::Command::Unapproved;
    } else if (!command.isEmpty()) {
        return mistake(QStringLiteral("unknown command \"%1\".").arg(command));
    }
    if (parser.isSet(o.email)) {
        // Checked after the command is known, so --email is accepted before or after "results" but
        // is a mistake with any other command or with serving.
        if (options.command != ServerOptions::Command::Results)
            return mistake(QStringLiteral("--email goes with the results command."));
        options.email = parser.value(o.email).toStdString();
    }

    // A relative --data is made absolute against the current directory.
    options.dataFolder = parser.isSet(o.data) ? QDir(parser.value(o.data)).absolutePath().toStdString()
                                              : defaultDataFolder();
    if (!readListen(parser.value(o.listen), options))
        return mistake(QStringLiteral("--listen needs HOST:PORT, such as 127.0.0.1:8080."));
    options.certFile = parser.value(o.cert).toStdString();
    options.keyFile = parser.value(o.key).toStdString();
    // Giving only one of the two is a mistake; both empty means serving plain HTTP.
    if (options.certFile.empty() != options.keyFile.empty())
        return mistake(QStringLiteral("--cert and --key go together."));
    options.moderate = parser.isSet(o.moderate);
    int uploadMiB = 0;
    if (!readCount(parser.value(o.maxUpload), 1, 4096, uploadMiB))
        return mistake(QStringLiteral("--max-upload-mb needs a number from 1 to 4096."));
    // The value is widened before multiplying, because 4096 MiB is 4,294,967,296 bytes, past int's
    // range. The default of 64 gives 67,108,864.
    options.maxUploadBytes = static_cast<std::int64_t>(uploadMiB) * 1024 * 1024;
    if (!readCount(parser.value(o.listLimit), 1, 100000, options.listLimit))
        return mistake(QStringLiteral("--list-limit needs a number from 1 to 100000."));
    if (!readCount(parser.value(o.threads), 2, 1024, options.threads))
        return mistake(QStringLiteral("--threads needs a number from 2 to 1024."));
    // Surrounding whitespace is dropped, so a blank --mail-command reads as empty and no mailer is
    // started.
    options.mailCommand = parser.value(o.mailCommand).trimmed().toStdString();
    return options;
}
