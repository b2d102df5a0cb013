/*
 * Returns the list in a random order, seeding a fresh generator from four system random words on
 * each call.
 */
#include "services/fresh_shuffle.h"

#include <QRandomGenerator>
#include <algorithm>
#include <random>

QStringList FreshShuffle::shuffled(QStringList items)
{
    std::seed_seq seed{QRandomGenerator::system()->generate(), QRandomGenerator::system()->generate(),
                       QRandomGenerator::system()->generate(), QRandomGenerator::system()->generate()};
    std::mt19937 random(seed);
    std::shuffle(items.begin(), items.end(), random);
    return items;
}
