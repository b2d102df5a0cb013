/*
 * A dialog that deletes a shared lesson from the lesson server. submit checks that both fields are
 * filled and calls deleteLesson. deleteLesson opens a busy dialog and posts the code and password
 * through an HttpTransfer. The transfer's finished signal leads to answered, which removes the
 * transfer and the busy dialog before it reports the outcome. While request_ is set, isDeleting is
 * true and a second request is refused.
 */
#include "screens/editor/delete_lesson_dialog.h"

#include "services/lesson_sharing_service.h"
#include "widgets/busy_dialog.h"
#include "widgets/form_field.h"
#include "widgets/message_bar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DeleteLessonDialog::DeleteLessonDialog(QWidget* parent)
    : AppDialog(QStringLiteral("Delete Lesson"), parent),
      code_(new FormField(QStringLiteral("Lesson Code"), QStringLiteral("lessonCode"))),
      password_(new FormField(QStringLiteral("Delete Password"), QStringLiteral("deletePassword"), FormField::Kind::Password))
{
    setObjectName(QStringLiteral("deleteLessonDialog"));
    setMinimumWidth(400);
    body()->addWidget(code_);
    body()->addWidget(password_);
    // Typing in a field clears only that field's error.
    connect(code_, &FormField::textEdited, this, [this] { code_->setError(QString()); });
    connect(password_, &FormField::textEdited, this, [this] { password_->setError(QString()); });

    QPushButton* cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    delete_ = addButton(QStringLiteral("Delete"), QStringLiteral("deleteButton"), true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(delete_, &QPushButton::clicked, this, &DeleteLessonDialog::submit);
    code_->lineEdit()->setFocus();
}

void DeleteLessonDialog::submit()
{
    const QString code = code_->text();
    const QString password = password_->text();
    // Both fields are checked in one pass, so two empty fields show two errors at once, and a
    // filled field loses any old error.
    code_->setError(code.isEmpty() ? QStringLiteral("Please enter the lesson code") : QString());
    password_->setError(password.isEmpty() ? QStringLiteral("Please enter the delete password") : QString());
    if (!code.isEmpty() && !password.isEmpty())
        deleteLesson(code, password);
}

void DeleteLessonDialog::showMessage(const QString& text)
{
    // The message goes to the parent screen when there is one, so it stays visible after accept()
    // closes the dialog.
    MessageBar::show(parentWidget() ? parentWidget() : this, text);
}

void DeleteLessonDialog::deleteLesson(const QString& code, const QString& deletePassword)
{
    if (code.isEmpty() || deletePassword.isEmpty() || isDeleting())
        return;
    progress_ = new BusyDialog(this);
    progress_->open();
    request_ = new HttpTransfer(this);
    // Caps how much of the server's answer is read.
    request_->setBodyLimit(LessonSharingService::kMaxAnswerBytes);
    connect(request_, &HttpTransfer::finished, this, &DeleteLessonDialog::answered);
    request_->post(LessonSharingService::deleteAddress(), QByteArrayLiteral("application/x-www-form-urlencoded"),
                   LessonSharingService::deleteRequest(code, deletePassword));
}

void DeleteLessonDialog::answered(const HttpTransfer::Result& result)
{
    // deleteLater is used because this runs inside the transfer's own signal. Clearing request_
    // ends isDeleting, so a failed attempt can be retried.
    request_->deleteLater();
    request_.clear();
    if (progress_)
        progress_->done(QDialog::Accepted);
    try {
        // A request that got no answer reaches the catch with the transfer's error text. A non-200
        // status or an unsuccessful answer only shows a message, and the dialog stays open.
        if (!result.isAnswered())
            throw std::runtime_error(result.error.toStdString());
        if (result.status != 200) {
            showMessage(QStringLiteral("Error: ") + result.reasonPhrase);
            return;
        }
        const LessonSharingService::Answer answer = LessonSharingService::readDeleteAnswer(result.body);
        if (!answer.success) {
            showMessage(QStringLiteral("Error: ") + answer.message);
            return;
        }
        showMessage(answer.message);
        Q_EMIT deleted();
        accept();
    } catch (const std::exception& error) {
        showMessage(QStringLiteral("An error occurred: ") + QString::fromUtf8(error.what()));
    }
}
