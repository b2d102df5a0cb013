#pragma once

#include <QWidget>

class Navigator;

// The root view: the navigation stack whose first screen is the home screen.
class MyApp : public QWidget {
    Q_OBJECT

public:
    explicit MyApp(QWidget* parent = nullptr);

    // The application title, from the lesson set's "app_title" string.
    static QString title();
    Navigator& navigator() const { return *navigator_; }

private:
    Navigator* navigator_;
};
