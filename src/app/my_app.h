#pragma once

#include <QWidget>

class Navigator;

// The root view: the navigation stack whose first screen is the home screen. It also says on the
// screen in front when speech is not available ("Speech is not available: " and the reason).
class MyApp : public QWidget {
    Q_OBJECT

public:
    explicit MyApp(QWidget* parent = nullptr);

    // The application title, from the lesson set's "app_title" string.
    static QString title();
    Navigator& navigator() const { return *navigator_; }

    static QString speechUnavailableText(const QString& reason);

private:
    void showSpeechUnavailable(const QString& reason);

    Navigator* navigator_;
};
