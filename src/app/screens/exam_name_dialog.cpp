/*
 * Collects the learner's name before an exam. The constructor builds the notice, a localized name
 * field and a hidden error label. takeIt checks the field and either shows the error or closes the
 * dialog and emits nameEntered.
 */
#include "screens/exam_name_dialog.h"

#include "app_theme.h"
#include "services/localization_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ExamNameDialog::ExamNameDialog(const QString& lessonName, bool tutorIsEmailed, QWidget* parent)
    : AppDialog(QStringLiteral("Exam: ") + lessonName, parent), nameField_(new QLineEdit(this)),
      error_(new QLabel(QStringLiteral("Please enter your name"), this))
{
    setObjectName(QStringLiteral("examNameDialog"));
    setMinimumWidth(400);

    QString text = QStringLiteral("This is an exam. Your performance will be recorded.");
    if (tutorIsEmailed)
        text += QStringLiteral(" Your tutor will be emailed your performance on end.");
    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("examDialogText"));
    message->setWordWrap(true);
    body()->addWidget(message);

    // The localized label also serves as the field's accessible name and placeholder; setBuddy
    // ties the label's mnemonic to the field.
    const QString label = LocalizationService::instance().getString(QStringLiteral("student_name_input_label"));
    auto* fieldLabel = new QLabel(label, this);
    fieldLabel->setBuddy(nameField_);
    body()->addWidget(fieldLabel);
    nameField_->setObjectName(QStringLiteral("studentNameField"));
    nameField_->setAccessibleName(label);
    nameField_->setPlaceholderText(label);
    nameField_->setMinimumHeight(36);
    body()->addWidget(nameField_);
    error_->setObjectName(QStringLiteral("studentNameError"));
    error_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppTheme::colors().errorText.name()));
    error_->hide();
    body()->addWidget(error_);

    QPushButton* cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    QPushButton* take = addButton(QStringLiteral("Take it"), QStringLiteral("takeItButton"), true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(take, &QPushButton::clicked, this, &ExamNameDialog::takeIt);
    // Any typing hides the error again.
    connect(nameField_, &QLineEdit::textChanged, error_, &QWidget::hide);
}

void ExamNameDialog::takeIt()
{
    // Only a fully empty field is refused; a name made of spaces passes as typed.
    if (nameField_->text().isEmpty()) {
        error_->show();
        nameField_->setFocus();
        return;
    }
    const QString name = nameField_->text();
    // The dialog is accepted before the signal fires, so listeners act after it has closed.
    accept();
    Q_EMIT nameEntered(name);
}
