#pragma once

#include "services/http_transfer.h"
#include "widgets/app_dialog.h"

#include <QPointer>

class BusyDialog;
class FormField;
class QPushButton;

// "Delete Lesson": withdraws a shared lesson from the lesson server with its code and the delete
// password given when it was shared. Both fields must be filled; the server's answer is a
// message at the bottom of the screen the dialog was opened from, and the dialog closes only
// when the lesson was deleted.
//
//     (new DeleteLessonDialog(screen))->open();
class DeleteLessonDialog : public AppDialog {
    Q_OBJECT

public:
    explicit DeleteLessonDialog(QWidget* parent);

    FormField* codeField() const { return code_; }
    FormField* passwordField() const { return password_; }
    QPushButton* deleteButton() const { return delete_; }
    bool isDeleting() const { return !request_.isNull(); }

    // Sends the delete request for code and password as typed and reports the outcome; does
    // nothing when either is empty or a request is under way.
    void deleteLesson(const QString& code, const QString& deletePassword);

Q_SIGNALS:
    // The server deleted the lesson (the dialog then closes).
    void deleted();

private:
    void submit();
    void answered(const HttpTransfer::Result& result);
    void showMessage(const QString& text);

    FormField* code_;
    FormField* password_;
    QPushButton* delete_;
    QPointer<BusyDialog> progress_;
    QPointer<HttpTransfer> request_;
};
