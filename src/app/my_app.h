#pragma once

#include <QPointer>
#include <QWidget>

class Navigator;
class OpenArchiveDialog;

// The root view: the navigation stack whose first screen is the home screen.
class MyApp : public QWidget {
    Q_OBJECT

public:
    explicit MyApp(QWidget* parent = nullptr);

    // The application title, from the lesson set's "app_title" string.
    static QString title();
    Navigator& navigator() const { return *navigator_; }

    // A lesson set archive the desktop asked to open (`quillpad FILE`, or a file handed over by
    // a second start): shows what it holds and asks over the current screen whether it shall
    // replace the installed set; yes returns to the home screen and opens it there as the
    // menu's open action does. A file the menu would refuse gets the menu's message instead.
    // A newer request replaces a question still open.
    void openLessonSetArchive(const QString& path);
    // The question still open, if any.
    OpenArchiveDialog* openArchiveDialog() const;

private:
    void replaceLessonSet(const QString& path);

    Navigator* navigator_;
    QPointer<OpenArchiveDialog> archiveDialog_;
};
