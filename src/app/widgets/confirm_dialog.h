#pragma once

#include "widgets/app_dialog.h"

class QPushButton;

// A question with a cancel and a confirm button. Answers through accepted() (confirm) and
// rejected() (cancel, Escape or closing the dialog).
class ConfirmDialog : public AppDialog {
    Q_OBJECT

public:
    ConfirmDialog(const QString& title, const QString& text, const QString& cancelLabel,
                  const QString& confirmLabel, QWidget* parent);

    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QPushButton* cancel_;
    QPushButton* confirm_;
};
