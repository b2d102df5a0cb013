#pragma once

#include "services/lesson_audio_folder.h"
#include "widgets/app_dialog.h"

#include <QPointer>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// "Manage MP3 Files": the clips of a lesson's audio folder. "Use Selected" answers with the
// chosen clip's reference; "Add New MP3" copies a file the user picks into the folder and
// answers with its reference; "Delete Selected" deletes the chosen clip, asking first when
// lesson content still plays it. A name that is taken is never overwritten without asking:
// the user replaces the clip or keeps both (the new one under a free name).
// Messages go to the screen given, so they stay readable when the dialog closes.
class Mp3FilesDialog : public AppDialog {
    Q_OBJECT

public:
    // Where the reference is played: descriptions of the places ("this lesson's content",
    // "lesson Greetings"), empty when nowhere.
    using UsageFinder = std::function<QStringList(const QString& reference)>;

    Mp3FilesDialog(LessonAudioFolder folder, QString locale, UsageFinder usage, QWidget* messageScreen,
                   QWidget* parent);

    QComboBox* fileList() const { return files_; }
    QStringList fileNames() const;
    QString selectedName() const;

Q_SIGNALS:
    void referenceChosen(const QString& reference);

private:
    void fillList(const QString& select);
    void updateButtons();
    void useSelected();
    void deleteSelected();
    void deleteFile(const QString& name);
    void addNew();
    void addPicked(const QString& source, const QString& name);
    void showMessage(const QString& text);

    LessonAudioFolder folder_;
    QString locale_;
    UsageFinder usage_;
    QPointer<QWidget> messageScreen_;
    QWidget* existing_;
    QComboBox* files_;
    QPushButton* delete_;
    QPushButton* use_;
    QPushButton* add_;
    QLabel* readOnlyNote_;
};
