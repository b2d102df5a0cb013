// wordwell-server: the lesson server of the Wordwell exchange (see lesson_server.h for the paths
// it serves and serve_command.h for how it runs).
#include "admin/admin_commands.h"
#include "serve_command.h"
#include "server_command_line.h"
#include "storage/sqlite_storage.h"

#include <QCoreApplication>

#include <csignal>
#include <filesystem>
#include <iostream>

#include <sodium.h>

namespace {

// Qt's own warnings (a lesson that failed to read prints the whole lesson) are cut short, so
// that an upload of a huge broken lesson cannot flood the console.
void shortMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    constexpr qsizetype kMaxLength = 300;
    const QString shown = message.size() > kMaxLength ? message.left(kMaxLength) + QStringLiteral("...") : message;
    std::cerr << shown.simplified().toStdString() << '\n';
}

int runAdminCommand(const ServerOptions& options)
{
    if (!std::filesystem::exists(std::filesystem::path(options.dataFolder) / SqliteStorage::kDatabaseFile)) {
        std::cerr << "wordwell-server: no lesson server data in " << options.dataFolder << '\n';
        return 1;
    }
    SqliteStorage storage(options.dataFolder);
    switch (options.command) {
    case ServerOptions::Command::Approve:
        return AdminCommands::approve(storage, options.code, std::cout);
    case ServerOptions::Command::Unapproved:
        return AdminCommands::listUnapproved(storage, std::cout);
    case ServerOptions::Command::Results:
        return AdminCommands::listResults(storage, options.email, std::cout);
    case ServerOptions::Command::Serve:
        break;
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wordwell-server"));
    qInstallMessageHandler(shortMessages);
    // A client that goes away mid-answer must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (sodium_init() < 0) {
        std::cerr << "wordwell-server: cannot initialise libsodium\n";
        return 1;
    }

    const auto parsed = ServerCommandLine::parse(QCoreApplication::arguments());
    if (const auto* exit = std::get_if<ServerCommandLine::Exit>(&parsed)) {
        (exit->status == 0 ? std::cout : std::cerr) << exit->text;
        return exit->status;
    }
    const ServerOptions& options = std::get<ServerOptions>(parsed);
    if (options.command == ServerOptions::Command::Serve)
        return ServeCommand::run(options);
    try {
        return runAdminCommand(options);
    } catch (const std::exception& error) {
        std::cerr << "wordwell-server: " << error.what() << '\n';
        return 1;
    }
}
