#pragma once

#include <QString>
#include <QTemporaryDir>

// The big lesson sets the benchmarks of one run share, generated on first use in a temporary
// folder (nothing big is committed):
// - the teacher's set: 2,000 lessons (about 20 MB of lesson JSON) with 17,500 small clips, as a
//   folder and as a ".lessonsets.zip" archive;
// - the media-rich course: the same lessons with 28,000 clips, an archive of 30,001 entries
//   and about 195 MB, made only when a benchmark asks for it.
// Both are written once per run; benchmarks never change them.
class BenchSet {
public:
    static constexpr int kLessons = 2000;
    static constexpr int kClips = 17500;
    static constexpr int kMediaRichClips = 28000;
    static constexpr int kClipBytes = 6800;

    static BenchSet& instance();

    QString folder() const { return folder_; }
    QString archive() const { return archive_; }
    qint64 lessonBytes() const { return lessonBytes_; }
    QString mediaRichArchive();
    // A fresh path inside the run's temporary folder.
    QString scratch(const QString& name) const;

private:
    BenchSet();

    QTemporaryDir temporary_;
    QString folder_;
    QString archive_;
    qint64 lessonBytes_ = 0;
    QString mediaRichArchive_;
};
