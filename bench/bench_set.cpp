/*
 * Builds the shared benchmark sets once per process. The first call to instance constructs the
 * singleton, and its constructor writes the teacher's lessons, clips and archive. The media-rich
 * archive is written only on the first call to mediaRichArchive. All paths lie inside temporary_,
 * which is declared before the other members, so it exists when the constructor calls scratch.
 */
#include "bench_set.h"

#include "io/lesson_set_archive.h"
#include "lesson_set_generator.h"

#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

namespace {
QString writeSet(const QString& folder, int clips, qint64* lessonBytes)
{
    const qint64 bytes = LessonSetGenerator::write(folder, BenchSet::kLessons);
    if (lessonBytes)
        *lessonBytes = bytes;
    LessonSetGenerator::writeClips(folder, clips, BenchSet::kClipBytes);
    const QString archive = folder + QStringLiteral(".lessonsets.zip");
    LessonSetArchive::create(folder, archive);
    return archive;
}
}  // namespace

BenchSet& BenchSet::instance()
{
    static BenchSet set;
    return set;
}

BenchSet::BenchSet()
{
    QElapsedTimer clock;
    clock.start();
    folder_ = scratch(QStringLiteral("teacher"));
    archive_ = writeSet(folder_, kClips, &lessonBytes_);
    std::fprintf(stderr, "Generated %d lessons and %d clips in %.1f s\n", kLessons, kClips, clock.elapsed() / 1000.0);
}

QString BenchSet::mediaRichArchive()
{
    if (mediaRichArchive_.isEmpty())
        mediaRichArchive_ = writeSet(scratch(QStringLiteral("course")), kMediaRichClips, nullptr);
    return mediaRichArchive_;
}

QString BenchSet::scratch(const QString& name) const
{
    return QDir(temporary_.path()).filePath(name);
}
