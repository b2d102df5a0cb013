#pragma once

#include <QStringList>

// Shuffles word lists for the exercises, uniformly at random, with a newly seeded random source
// every time, so the order differs between questions and between runs.
class FreshShuffle {
public:
    static QStringList shuffled(QStringList items);
};
