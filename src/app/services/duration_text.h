#pragma once

#include <QString>

// How remaining and elapsed exam time is written.
class DurationText {
public:
    // Whole minutes and the remaining seconds, each at least two digits: 125 → "02:05",
    // 6000 → "100:00".
    static QString minutesSeconds(int seconds);
    // H:MM:SS filled on the left with "0" to at least eight characters: 330 → "00:05:30",
    // 37230 → "10:20:30".
    static QString hoursMinutesSeconds(int seconds);
};
