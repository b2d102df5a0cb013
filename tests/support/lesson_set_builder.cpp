/*
 * Writes lesson set files under a root folder for tests. Every writer goes through file(), which
 * joins the relative path to the root, creates any missing parent folders and truncates an
 * existing file. Each writer returns the builder so calls chain, and a write whose open fails is
 * skipped without notice.
 */
#include "lesson_set_builder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

LessonSetBuilder::LessonSetBuilder(QString root) : root_(std::move(root))
{
    QDir().mkpath(root_);
}

LessonSetBuilder& LessonSetBuilder::file(const QString& relativePath, const QByteArray& content)
{
    const QString path = QDir(root_).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(content);
    return *this;
}

LessonSetBuilder& LessonSetBuilder::uiJson(const QString& locale, const QByteArray& json)
{
    return file(locale + QStringLiteral("/ui.json"), json);
}

QByteArray LessonSetBuilder::minimalLessonJson(const QString& id, int sortOrder, const QString& name)
{
    // An empty name becomes "Lesson " plus the id, so id "e1" gives "Lesson e1". The first arg
    // call fills %1 and %2 together, and the second fills the remaining %3 with the sort order.
    return QStringLiteral(R"({"lesson_id":"%1","lesson_name":"%2","sort_order":%3,"exercises":[]})")
        .arg(id, name.isEmpty() ? QStringLiteral("Lesson ") + id : name)
        .arg(sortOrder)
        .toUtf8();
}

LessonSetBuilder& LessonSetBuilder::lesson(const QString& locale, const QString& id, int sortOrder,
                                           const QString& name)
{
    return file(locale + QLatin1Char('/') + id + QStringLiteral(".json"), minimalLessonJson(id, sortOrder, name));
}
