#pragma once

#include "widgets/app_dialog.h"

class QLabel;
class QLineEdit;

// Asks for the learner's name before an exam lesson opens. "Take it" with an empty field shows
// "Please enter your name" and stays open; otherwise nameEntered() carries the name as typed.
class ExamNameDialog : public AppDialog {
    Q_OBJECT

public:
    ExamNameDialog(const QString& lessonName, bool tutorIsEmailed, QWidget* parent);

    QLineEdit* nameField() const { return nameField_; }

Q_SIGNALS:
    void nameEntered(const QString& name);

private:
    void takeIt();

    QLineEdit* nameField_;
    QLabel* error_;
};
