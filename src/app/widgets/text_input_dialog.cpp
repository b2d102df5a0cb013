/*
 * Builds a one-field prompt dialog: Cancel rejects without any signal, and the confirm button
 * accepts and then emits the typed text through textEntered.
 */
#include "widgets/text_input_dialog.h"

#include "widgets/form_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TextInputDialog::TextInputDialog(const QString& title, const QString& fieldLabel, const QString& confirmLabel,
                                 QWidget* parent)
    : AppDialog(title, parent), field_(new FormField(fieldLabel, QStringLiteral("dialogInput")))
{
    setObjectName(QStringLiteral("textInputDialog"));
    setMinimumWidth(380);
    body()->addWidget(field_);
    QPushButton* cancel = addButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    confirm_ = addButton(confirmLabel, QStringLiteral("confirmButton"), true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The text is read before accept() and emitted after it, so receivers get the value as typed
    // while the dialog is already hidden with its result set.
    connect(confirm_, &QPushButton::clicked, this, [this] {
        const QString text = field_->text();
        accept();
        Q_EMIT textEntered(text);
    });
    // Typing starts in the field without a click.
    field_->lineEdit()->setFocus();
}
