#pragma once

#include <QList>
#include <QString>

// The figures a run of the benchmarks is judged by, each measured against its limit within the
// same run, and printed together at the end.
class FigureBook {
public:
    // `value` and `limit` in the same unit; holds when value <= limit.
    static void record(const QString& figure, double value, double limit, const QString& unit,
                       const QString& detail = {});
    static void print();

private:
    struct Figure {
        QString name;
        double value;
        double limit;
        QString unit;
        QString detail;
    };
    static QList<Figure>& figures();
};
