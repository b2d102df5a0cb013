#pragma once

#include "io/lesson_set_archive_summary.h"
#include "widgets/app_dialog.h"

class QFormLayout;
class QPushButton;

// Asks whether a lesson set archive that the desktop handed over shall replace the installed
// lesson set, showing its file name and what it holds: the set's name, its number of lessons
// and its languages. Answers through accepted() (replace) and rejected() (cancel, Escape or
// closing the dialog).
class OpenArchiveDialog : public AppDialog {
    Q_OBJECT

public:
    OpenArchiveDialog(const QString& archivePath, const LessonSetArchiveSummary& summary, bool examRunning,
                      QWidget* parent);

    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

    // "5" when every language has as many lessons, otherwise "5 in English, 4 in German".
    static QString lessonCountText(const LessonSetArchiveSummary& summary);
    // The languages by their English names, English first: "English, German".
    static QString languagesText(const LessonSetArchiveSummary& summary);

private:
    void addDetail(const QString& label, const QString& value, const QString& objectName);

    QPushButton* cancel_;
    QPushButton* confirm_;
    QFormLayout* details_;
};
