#pragma once

#include "widgets/app_dialog.h"

#include <QString>
#include <optional>

class FormField;
class QPushButton;

// Asks for the unlock password of a locked lesson set. "Unlock" closes the dialog and answers
// whether the typed password opens the lock of the active locale; cancelling answers nothing.
// The typed password is only compared, never kept or logged.
class UnlockLessonSetDialog : public AppDialog {
    Q_OBJECT

public:
    explicit UnlockLessonSetDialog(QWidget* parent);

    FormField* passwordField() const { return password_; }
    QPushButton* unlockButton() const { return unlock_; }
    QPushButton* cancelButton() const { return cancel_; }

    // True when the typed text opens a lock with this salt and hash: it matches them, or the lock
    // has no password (salt and hash are only in force together).
    static bool opensLock(const QString& typed, const std::optional<QString>& salt,
                          const std::optional<QString>& hash);

Q_SIGNALS:
    void answered(bool opens);

private:
    FormField* password_;
    QPushButton* cancel_;
    QPushButton* unlock_;
};
