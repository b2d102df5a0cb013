/*
 * Builds a form dialog on top of AppDialog. The constructor adds the Cancel and confirm buttons
 * and wires the confirm button to the optional check. addField stacks line fields into body() and
 * focuses the first one. markEmpty is a helper a check can call to flag blank fields.
 */
#include "widgets/form_dialog.h"

#include "widgets/form_field.h"

#include <QPushButton>
#include <QVBoxLayout>

FormDialog::FormDialog(const QString& title, const QString& confirmLabel, QWidget* parent)
    : AppDialog(title, parent)
{
    setObjectName(QStringLiteral("formDialog"));
    setMinimumWidth(420);
    cancel_ = addButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    confirm_ = addButton(confirmLabel, QStringLiteral("confirmButton"), true);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // With no check set, confirm accepts at once; otherwise the dialog accepts only if the check
    // returns true.
    connect(confirm_, &QPushButton::clicked, this, [this] {
        if (!check_ || check_())
            accept();
    });
}

FormField* FormDialog::addField(const QString& label, const QString& objectName, const QString& text)
{
    auto* field = new FormField(label, objectName, FormField::Kind::Line, this);
    field->setText(text);
    body()->addWidget(field);
    // Focus goes to a field only if it is the first item of body(); when other controls were added
    // before it, no field gets focus here.
    if (body()->count() == 1)
        field->editor()->setFocus();
    return field;
}

bool FormDialog::markEmpty(const QList<FormField*>& fields, const QString& message)
{
    bool complete = true;
    // Every field is visited even after an empty one, so all blanks are marked and stale messages
    // cleared in one pass.
    for (FormField* field : fields) {
        const bool empty = field->text().isEmpty();
        field->setError(empty ? message : QString());
        complete = complete && !empty;
    }
    return complete;
}
