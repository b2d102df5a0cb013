#pragma once

#include <QByteArray>
#include <QString>

// Writes small lesson set folders for tests: ui.json files and lesson files as given.
class LessonSetBuilder {
public:
    explicit LessonSetBuilder(QString root);

    const QString& root() const { return root_; }
    // Writes text to a path relative to the root, creating folders.
    LessonSetBuilder& file(const QString& relativePath, const QByteArray& content);
    LessonSetBuilder& uiJson(const QString& locale, const QByteArray& json);
    // A minimal valid lesson with the given id, name and sort order.
    LessonSetBuilder& lesson(const QString& locale, const QString& id, int sortOrder,
                             const QString& name = QString());

    static QByteArray minimalLessonJson(const QString& id, int sortOrder, const QString& name);

private:
    QString root_;
};
