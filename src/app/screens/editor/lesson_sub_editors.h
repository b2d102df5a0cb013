#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;
struct Lesson;

// The editors the lesson editor leads to, in the order of its entries: tables, exercises, flash
// cards, mini stories, buttons. Each entry makes its screen for the lesson being edited and its
// locale; the lesson editor pushes that screen and shows only the entries that can make one.
struct LessonSubEditor {
    using Factory = std::function<QWidget*(const Lesson& lesson, const QString& locale)>;

    QString label;
    QString iconName;
    QString objectName;
    Factory open;  // empty while the editor does not exist yet
};

class LessonSubEditors {
public:
    static QList<LessonSubEditor> entries();
};
