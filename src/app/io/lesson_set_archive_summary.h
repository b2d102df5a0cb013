#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// What a lesson set archive holds, as its table of contents and its English interface strings
// tell it, read without unpacking the archive (LessonSetArchive::summarizeFile).
struct LessonSetArchiveSummary {
    // "app_title" of "en/ui.json"; empty when the archive has none or it cannot be read.
    QString name;
    // The locale folders that hold a "ui.json", sorted by code.
    QStringList locales;
    // The number of lesson files directly in each locale folder of `locales`.
    QMap<QString, int> lessonCounts;

    // "en/ui.json" is present: the archive is a valid lesson set and can be installed.
    bool isValidLessonSet() const { return locales.contains(QStringLiteral("en")); }
    int lessonCount(const QString& locale) const { return lessonCounts.value(locale); }
};
