#pragma once

#include "child_process.h"

#include <QList>
#include <QString>
#include <QStringList>

// Runs of the real quillpad program, and of the start-up probe (which starts exactly as quillpad
// does and prints marks), each in a home folder of the benchmark's own, so that a benchmark never
// touches the user's settings or lesson set. Windows are drawn offscreen.
class QuillpadRuns {
public:
    // An empty home folder inside the run's scratch folder.
    static QString freshHome(const QString& name);
    static ChildProcess::Run quillpad(const QString& home, const QStringList& arguments);
    static ChildProcess::Run probe(const QString& home, const QStringList& arguments = {});
    // The same runs with their peak memory measured.
    static ChildProcess::Run quillpadMeasuringMemory(const QString& home, const QStringList& arguments);
    static ChildProcess::Run probeMeasuringMemory(const QString& home, const QStringList& arguments = {});
    // The documents folder a home's quillpad installs lesson sets into.
    static QString documents(const QString& home);

    static double median(QList<double> values);
};
