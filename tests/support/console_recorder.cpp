/*
 * Swaps Qt's message handler for one that appends every message to a function-static list, and
 * restores the earlier handler on destruction. Nothing reaches the console meanwhile. Constructing
 * a recorder clears the lines of any earlier one.
 */
#include "console_recorder.h"

namespace {
QStringList& recorded()
{
    static QStringList lines;
    return lines;
}

void record(QtMsgType, const QMessageLogContext&, const QString& text) { recorded().append(text); }
}  // namespace

ConsoleRecorder::ConsoleRecorder() : previous_(qInstallMessageHandler(&record)) { recorded().clear(); }

ConsoleRecorder::~ConsoleRecorder() { qInstallMessageHandler(previous_); }

const QStringList& ConsoleRecorder::lines() const { return recorded(); }

bool ConsoleRecorder::contains(const QString& text) const
{
    for (const QString& line : recorded()) {
        if (line.contains(text))
            return true;
    }
    return false;
}
