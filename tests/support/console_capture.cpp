/*
 * Installs a process-wide Qt message handler for as long as the object lives and keeps only the
 * messages that contain one of the wanted texts. Other messages are dropped instead of printed.
 * Texts and lines live in function statics, so only one capture can work at a time.
 */
#include "console_capture.h"

namespace {
QStringList& wantedTexts()
{
    static QStringList texts;
    return texts;
}

QStringList& collected()
{
    static QStringList lines;
    return lines;
}
}  // namespace

ConsoleCapture::ConsoleCapture(QStringList wanted) : previous_(qInstallMessageHandler(&record))
{
    wantedTexts() = std::move(wanted);
    collected().clear();
}

ConsoleCapture::~ConsoleCapture()
{
    qInstallMessageHandler(previous_);
    wantedTexts().clear();
}

const QStringList& ConsoleCapture::lines() const { return collected(); }

void ConsoleCapture::record(QtMsgType, const QMessageLogContext&, const QString& message)
{
    for (const QString& text : std::as_const(wantedTexts())) {
        if (message.contains(text)) {
            collected().append(message);
            return;
        }
    }
}
