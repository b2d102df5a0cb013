#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Runs a program to its end the way a user starts it, and measures it from the outside: the wall
// time from launch to exit, the moment each line of its standard output arrived (a program under
// measurement prints marks such as "first-frame"), and on request its peak resident memory.
// Standard error is discarded.
class ChildProcess {
public:
    struct Run {
        int exitCode = -1;
        double seconds = 0;         // launch to exit
        double peakMegabytes = 0;   // the program's peak resident set size, when measured
        QList<QPair<QString, double>> lines;  // each line of standard output, seconds after launch

        // Seconds after launch at which `mark` was printed, or a negative value.
        double secondsAt(const QString& mark) const;
        // The number printed after `prefix` on a line of its own ("<prefix> <number>"), or a
        // negative value.
        double numberAfter(const QString& prefix) const;
        QString output() const;
    };

    // `environment` holds "NAME=value" entries that replace or add to this process's environment.
    static Run run(const QString& program, const QStringList& arguments, const QStringList& environment = {});
    // The same with the peak memory measured, through wordwell_peak_memory (see there why).
    static Run runMeasuringMemory(const QString& program, const QStringList& arguments,
                                  const QStringList& environment = {});
};
