#include "screens/exam_name_dialog.h"

#include "services/localization_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ExamNameDialog::ExamNameDialog(const QString& lessonName, bool tutorIsEmailed, QWidget* parent)
    : QDialog(parent), nameField_(new QLineEdit(this)), error_(new QLabel(QStringLiteral("Please enter your name"), this))
{
    setObjectName(QStringLiteral("examNameDialog"));
    const QString title = QStringLiteral("Exam: ") + lessonName;
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(400);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, this);
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 500;"));
    heading->setWordWrap(true);
    layout->addWidget(heading);

    QString text = QStringLiteral("This is an exam. Your performance will be recorded.");
    if (tutorIsEmailed)
        text += QStringLiteral(" Your tutor will be emailed your performance on end.");
    auto* body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("examDialogText"));
    body->setWordWrap(true);
    layout->addWidget(body);

    const QString label = LocalizationService::instance().getString(QStringLiteral("student_name_input_label"));
    auto* fieldLabel = new QLabel(label, this);
    fieldLabel->setBuddy(nameField_);
    layout->addWidget(fieldLabel);
    nameField_->setObjectName(QStringLiteral("studentNameField"));
    nameField_->setAccessibleName(label);
    nameField_->setPlaceholderText(label);
    nameField_->setMinimumHeight(36);
    layout->addWidget(nameField_);
    error_->setObjectName(QStringLiteral("studentNameError"));
    error_->setStyleSheet(QStringLiteral("color: #D32F2F; font-size: 12px;"));
    error_->hide();
    layout->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setProperty("flat", true);
    auto* take = new QPushButton(QStringLiteral("Take it"), this);
    take->setObjectName(QStringLiteral("takeItButton"));
    take->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(take);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(take, &QPushButton::clicked, this, &ExamNameDialog::takeIt);
    connect(nameField_, &QLineEdit::textChanged, error_, &QWidget::hide);
}

void ExamNameDialog::takeIt()
{
    if (nameField_->text().isEmpty()) {
        error_->show();
        nameField_->setFocus();
        return;
    }
    const QString name = nameField_->text();
    accept();
    Q_EMIT nameEntered(name);
}
