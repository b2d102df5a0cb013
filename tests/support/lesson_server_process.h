#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// The real wordwell-server, run for tests and benchmarks: on 127.0.0.1 with a port the system
// picks and a data folder of its own, started when constructed and stopped when destroyed. It
// needs only QtCore; failures throw std::runtime_error carrying what the server printed.
//
//     LessonServerProcess server;                        // listening once constructed
//     qputenv("QUILLPAD_LESSON_SERVER_URL", server.baseUrl().toUtf8());
//     ... drive the application's client against it ...
//     server.restart();                                  // same data folder, same port when free
//     server.kill();  server.start();                    // a crash (SIGKILL) and a new start
//     server.runCommand({"approve", code});              // an operator's command on its data
//     server.output();                                   // everything it printed so far
//
//     LessonServerProcess moderated({QStringLiteral("--moderate")});   // more serve options
//     LessonServerProcess shared({}, folder);           // a data folder you keep (and reuse)
class LessonServerProcess {
public:
    explicit LessonServerProcess(const QStringList& serveArguments = {}, const QString& dataFolder = {},
                                 bool startNow = true);
    ~LessonServerProcess();
    LessonServerProcess(const LessonServerProcess&) = delete;
    LessonServerProcess& operator=(const LessonServerProcess&) = delete;

    // Starts the server and waits until it listens (on the port of the last run when it is
    // free, otherwise on a new one). Throws when it exits or does not listen within 30 seconds.
    void start();
    // Asks the server to stop (SIGTERM) and waits for it.
    void stop();
    // Ends the server at once (SIGKILL), as a crash or a power cut of the process would.
    void kill();
    void restart();

    bool isRunning() const;
    // "http://127.0.0.1:<port>/" ("https://" with --cert); valid once started.
    QString baseUrl() const { return baseUrl_; }
    quint16 port() const { return port_; }
    QString dataFolder() const { return dataFolder_; }
    // Standard output and error of every run so far.
    QString output() const;

    struct CommandResult {
        int exitCode = -1;
        QString output;
    };
    // Runs `wordwell-server <arguments> --data <data folder>` to its end.
    CommandResult runCommand(const QStringList& arguments) const;

    static QString programPath();

private:
    void startOn(quint16 port);

    QStringList serveArguments_;
    std::unique_ptr<QTemporaryDir> ownFolder_;
    QString dataFolder_;
    QTemporaryDir logFolder_;
    QString logPath_;
    std::unique_ptr<QProcess> process_;
    QString baseUrl_;
    quint16 port_ = 0;
};
