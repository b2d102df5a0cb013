#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records every line the application writes through Qt's message functions (qInfo, qWarning,
// ...) while it lives, instead of printing it; for checks of what reaches the console, such as
// a secret that never may.
//
//     ConsoleRecorder console;
//     ... run the code ...
//     EXPECT_FALSE(console.contains("s3cret"));
class ConsoleRecorder {
public:
    ConsoleRecorder();
    ~ConsoleRecorder();
    ConsoleRecorder(const ConsoleRecorder&) = delete;
    ConsoleRecorder& operator=(const ConsoleRecorder&) = delete;

    const QStringList& lines() const;
    // Whether any recorded line contains text.
    bool contains(const QString& text) const;

private:
    QtMessageHandler previous_;
};
