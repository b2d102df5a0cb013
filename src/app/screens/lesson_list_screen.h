#pragma once

#include <QWidget>

class AppBar;
class QLabel;
class QListWidget;

// The home screen: the lesson set's title and description above the list of its lessons.
class LessonListScreen : public QWidget {
    Q_OBJECT

public:
    explicit LessonListScreen(QWidget* parent = nullptr);

    // Rebuilds the header and the list from the lesson set store.
    void refresh();

private:
    AppBar* appBar_;
    QLabel* description_;
    QListWidget* lessonList_;
};
