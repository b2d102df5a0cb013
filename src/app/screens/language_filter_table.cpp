/*
 * Holds the language filter as an ordered list of code and label pairs, starting with "all" and
 * ending with "other" when built. Lookups scan the list in order. A code the learner adds later
 * goes after "other", and its label is the code itself.
 */
#include "screens/language_filter_table.h"

LanguageFilterTable::LanguageFilterTable()
    : entries_({
          {kAll, QStringLiteral("All")},
          {QStringLiteral("en"), QStringLiteral("English")},
          {QStringLiteral("ru"), QStringLiteral("Russian")},
          {QStringLiteral("uk"), QStringLiteral("Ukrainian")},
          {QStringLiteral("pl"), QStringLiteral("Polish")},
          {QStringLiteral("cs"), QStringLiteral("Czech")},
          {QStringLiteral("sk"), QStringLiteral("Slovak")},
          {QStringLiteral("bg"), QStringLiteral("Bulgarian")},
          {QStringLiteral("sr"), QStringLiteral("Serbian")},
          {QStringLiteral("es"), QStringLiteral("Spanish")},
          {QStringLiteral("it"), QStringLiteral("Italian")},
          {QStringLiteral("fr"), QStringLiteral("French")},
          {QStringLiteral("de"), QStringLiteral("German")},
          {QStringLiteral("ja"), QStringLiteral("Japanese")},
          {QStringLiteral("zh"), QStringLiteral("Chinese")},
          {QStringLiteral("ar"), QStringLiteral("Arabic")},
          {kOther, QStringLiteral("Other")},
      })
{
}

bool LanguageFilterTable::contains(const QString& code) const
{
    // The comparison is exact and case-sensitive, so "EN" does not match "en".
    for (const auto& entry : entries_) {
        if (entry.first == code)
            return true;
    }
    return false;
}

QString LanguageFilterTable::labelFor(const QString& code) const
{
    for (const auto& [entryCode, label] : entries_) {
        if (entryCode == code)
            return label;
    }
    // A code the table lacks is its own label, so an unknown "eo" is shown as "eo".
    return code;
}

bool LanguageFilterTable::addIfMissing(const QString& code)
{
    // Keeps codes unique: adding "en" again returns false and leaves the order unchanged.
    if (contains(code))
        return false;
    entries_.append({code, code});
    return true;
}
