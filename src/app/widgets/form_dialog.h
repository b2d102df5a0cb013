#pragma once

#include "widgets/app_dialog.h"

#include <functional>

class FormField;
class QPushButton;

// A dialog that asks for a small form: fields (and any other controls put into body()) above
// "Cancel" and a confirm button, which also answers Enter. The confirm button runs the check
// given; the dialog closes only when the check returns true, so a refused form stays open with
// everything typed.
class FormDialog : public AppDialog {
    Q_OBJECT

public:
    FormDialog(const QString& title, const QString& confirmLabel, QWidget* parent);

    FormField* addField(const QString& label, const QString& objectName, const QString& text = QString());
    void setOnConfirm(std::function<bool()> check) { check_ = std::move(check); }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Marks the fields that are empty with the message (and clears it on the others); true when
    // none is empty.
    static bool markEmpty(const QList<FormField*>& fields, const QString& message);

private:
    QPushButton* cancel_;
    QPushButton* confirm_;
    std::function<bool()> check_;
};
