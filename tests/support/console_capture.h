#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the console lines (qDebug, qInfo, qWarning) that contain one of the given texts, for as
// long as it lives; one at a time.
//
//   ConsoleCapture console({QStringLiteral("Speech")});
//   tts.speak(...);
//   EXPECT_EQ(console.lines(), QStringList{...});
class ConsoleCapture {
public:
    explicit ConsoleCapture(QStringList wanted);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    const QStringList& lines() const;

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler previous_;
};
