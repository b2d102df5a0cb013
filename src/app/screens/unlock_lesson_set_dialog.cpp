/*
 * Builds the unlock dialog: a password field with Cancel and Unlock buttons. Cancel only rejects.
 * Unlock checks the typed text against the salt and hash the localization service holds for the
 * active locale, closes with Accepted or Rejected accordingly, and then emits answered. The check
 * itself is the static opensLock.
 */
#include "screens/unlock_lesson_set_dialog.h"

#include "services/localization_service.h"
#include "services/password_service.h"
#include "widgets/form_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString uiString(const char* key)
{
    return LocalizationService::instance().getString(QString::fromUtf8(key));
}
}  // namespace

UnlockLessonSetDialog::UnlockLessonSetDialog(QWidget* parent)
    : AppDialog(uiString("unlock_lessonset_dialog_title"), parent),
      password_(new FormField(uiString("password_input_label"), QStringLiteral("unlockPassword"), FormField::Kind::Password))
{
    setObjectName(QStringLiteral("unlockLessonSetDialog"));
    setMinimumWidth(380);
    body()->addWidget(password_);
    cancel_ = addButton(uiString("cancel_button"), QStringLiteral("cancelButton"));
    unlock_ = addButton(uiString("unlock_button"), QStringLiteral("unlockButton"), true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(unlock_, &QPushButton::clicked, this, [this] {
        const LocalizationService& store = LocalizationService::instance();
        const bool opens = opensLock(password_->text(), store.unlockPasswordSalt(), store.unlockPasswordHash());
        // The field is emptied before the dialog closes, so the typed password is not left in the
        // widget.
        password_->setText(QString());
        done(opens ? QDialog::Accepted : QDialog::Rejected);
        // done runs first, so the dialog is already closed when receivers of answered run.
        Q_EMIT answered(opens);
    });
    password_->lineEdit()->setFocus();
}

bool UnlockLessonSetDialog::opensLock(const QString& typed, const std::optional<QString>& salt,
                                      const std::optional<QString>& hash)
{
    // Either part missing means no lock is in force, so any typed text opens it, empty text
    // included.
    if (!salt || !hash)
        return true;
    return PasswordService::verifyPassword(typed, *salt, *hash);
}
