#pragma once

#include "widgets/app_dialog.h"

class QLabel;

// "Lesson Shared Successfully": the code under which the lesson server keeps a shared lesson, as
// selectable text, for the author to hand out.
class ShareCodeDialog : public AppDialog {
    Q_OBJECT

public:
    ShareCodeDialog(const QString& code, QWidget* parent);

    QLabel* codeLabel() const { return code_; }

private:
    QLabel* code_;
};
