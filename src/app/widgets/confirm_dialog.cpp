/*
 * Builds the confirm dialog inside AppDialog's frame: a word-wrapped message in the body, then the
 * cancel and confirm buttons in that order. The buttons are wired to reject() and accept(), so
 * callers read the answer from the dialog's result.
 */
#include "widgets/confirm_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(const QString& title, const QString& text, const QString& cancelLabel,
                             const QString& confirmLabel, QWidget* parent)
    : AppDialog(title, parent)
{
    setObjectName(QStringLiteral("confirmDialog"));
    setMinimumWidth(360);
    auto* message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("dialogText"));
    message->setWordWrap(true);
    body()->addWidget(message);
    cancel_ = addButton(cancelLabel, QStringLiteral("cancelButton"));
    confirm_ = addButton(confirmLabel, QStringLiteral("confirmButton"), true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &QDialog::accept);
}
