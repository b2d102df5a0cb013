#pragma once

#include "widgets/app_dialog.h"

class FormField;
class QPushButton;

// Asks for one line of text: a field, "Cancel" and a confirm button. Answers through
// textEntered() with the text as typed (also when empty); cancelling answers nothing.
class TextInputDialog : public AppDialog {
    Q_OBJECT

public:
    TextInputDialog(const QString& title, const QString& fieldLabel, const QString& confirmLabel, QWidget* parent);

    FormField* field() const { return field_; }
    QPushButton* confirmButton() const { return confirm_; }

Q_SIGNALS:
    void textEntered(const QString& text);

private:
    FormField* field_;
    QPushButton* confirm_;
};
