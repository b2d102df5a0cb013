#pragma once

#include "models/lesson.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Reads the lesson files of one locale of a lesson set. Reading and parsing is spread over the
// machine's cores; whatever has to happen in order (error log entries, console lines) is handed
// back per file, so that the caller can write it exactly as a one-by-one load would.
//
//   const QStringList files = LessonFileReader::candidates(root, "de");
//   for (const LessonFileReader::Result& result : LessonFileReader::readAll(files, false)) ...
class LessonFileReader {
public:
    struct Result {
        QString source;                  // the asset key or the absolute file path
        std::shared_ptr<Lesson> lesson;  // null when the file gave no lesson
        QString error;                   // why, when lesson is null
        QStringList logEntries;          // entries the reading logged itself, before any failure
    };

    // The lesson files of a locale. Built-in set (root absent): every asset key below
    // "assets/<locale>/" that ends in ".json" but not in "ui.json", in manifest order. Custom
    // set: the regular files of the locale folder with those endings, in name order; none when
    // the folder is missing.
    static QStringList candidates(const std::optional<QString>& root, const QString& locale);

    // Reads every candidate (asset keys when fromAssets, file paths otherwise). The results are
    // in candidate order. Safe to call from any thread.
    static QList<Result> readAll(const QStringList& candidates, bool fromAssets);

    // Reads one lesson file: UTF-8 JSON text holding one object. Throws on any failure.
    static std::shared_ptr<Lesson> read(const QString& keyOrPath, bool fromAssets);
};
