#pragma once

#include <QString>
#include <QStringList>

// Loads a lesson set folder or ".lessonsets.zip" archive with the lesson set store, away from the
// user's own settings and files, and reports every problem the store logs. Authors use it before
// they share a set. A folder is checked in place with a load that writes nothing; an archive is
// unpacked into a temporary folder first.
class LessonSetChecker {
public:
    struct Report {
        QStringList problems;     // error log entries, with paths shown as the author knows them
        QStringList locales;      // locales with a readable ui.json
        QString locale;           // the locale that was loaded
        int lessonCount = 0;      // lessons loaded for that locale
        bool valid = false;       // "en/ui.json" present
        QStringList missingKeys;  // built-in English keys the locale's ui.json lacks (not a problem)
        bool passed() const { return valid && problems.isEmpty() && lessonCount > 0; }
        QString summary() const;
        // Remarks that do not fail the check: the keys a load would add to the strings.
        QStringList notes() const;
    };

    // Throws when the path cannot be read at all (missing, not a ZIP, unsafe archive).
    static Report check(const QString& path, const QString& locale);
};
