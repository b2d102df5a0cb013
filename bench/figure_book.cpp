/*
 * Collects figures in a function-local static list in the order they are recorded, and prints them
 * after the benchmarks, one line each, marked ok or FAIL; when nothing was recorded, it prints
 * nothing.
 */
#include "figure_book.h"

#include <cstdio>

QList<FigureBook::Figure>& FigureBook::figures()
{
    static QList<Figure> all;
    return all;
}

void FigureBook::record(const QString& figure, double value, double limit, const QString& unit,
                        const QString& detail)
{
    figures().append({figure, value, limit, unit, detail});
}

void FigureBook::print()
{
    if (figures().isEmpty())
        return;
    std::printf("\nFigures of this run (limit in brackets):\n");
    for (const Figure& figure : figures()) {
        // A value exactly equal to its limit is marked ok.
        std::printf("  %-4s %-58s %8.3f %-3s [<= %.3f]  %s\n", figure.value <= figure.limit ? "ok" : "FAIL",
                    qPrintable(figure.name), figure.value, qPrintable(figure.unit), figure.limit,
                    qPrintable(figure.detail));
    }
}
