#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

struct Lesson;

// The screen of one lesson. For now it shows the lesson's title and description; the reading
// content, tables and exercises come next.
class LessonDetailsScreen : public QWidget {
    Q_OBJECT

public:
    LessonDetailsScreen(std::shared_ptr<Lesson> lesson, std::optional<QString> studentName,
                        QWidget* parent = nullptr);

    const std::shared_ptr<Lesson>& lesson() const { return lesson_; }
    const std::optional<QString>& studentName() const { return studentName_; }

private:
    std::shared_ptr<Lesson> lesson_;
    std::optional<QString> studentName_;
};
