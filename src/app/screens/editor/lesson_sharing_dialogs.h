#pragma once

#include <QString>
#include <functional>

class QWidget;

// What the lesson set editor's "Share Lesson" and "Delete Lesson" entries open: the dialog that
// shares a lesson of the given language through the lesson server, and the one that withdraws a
// shared lesson. An empty function hides its entry.
class LessonSharingDialogs {
public:
    using OpenShare = std::function<void(QWidget* parent, const QString& language)>;
    using OpenDelete = std::function<void(QWidget* parent)>;

    static OpenShare shareLesson();
    static OpenDelete deleteLesson();
};
