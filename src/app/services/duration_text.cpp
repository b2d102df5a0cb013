/*
 * Formats seconds as exam clock text; negative counts show as zero, so neither form carries a
 * minus sign.
 */
#include "services/duration_text.h"

namespace {
QString twoDigits(int value) { return QString::number(value).rightJustified(2, QLatin1Char('0')); }
}  // namespace

QString DurationText::minutesSeconds(int seconds)
{
    const int clamped = qMax(0, seconds);
    return twoDigits(clamped / 60) + QLatin1Char(':') + twoDigits(clamped % 60);
}

QString DurationText::hoursMinutesSeconds(int seconds)
{
    const int clamped = qMax(0, seconds);
    const QString text = QString::number(clamped / 3600) + QLatin1Char(':') + twoDigits(clamped / 60 % 60)
                         + QLatin1Char(':') + twoDigits(clamped % 60);
    // Only a single hour digit needs padding: 330 gives "0:05:30", padded to "00:05:30", while
    // 37230 already has eight characters.
    return text.rightJustified(8, QLatin1Char('0'));
}
