/*
 * Builds one row holding a read-only line field with a folder button and a close button beside it.
 * The folder button only forwards its click as pickRequested, so the owner supplies the text
 * through setText. The clear button empties the text through that same setText and then emits
 * cleared. Every setText re-checks the clear button, so as long as text changes go through
 * setText, the button is enabled only while the field has text.
 */
#include "widgets/media_reference_field.h"

#include "widgets/form_field.h"
#include "widgets/icon_tool_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

MediaReferenceField::MediaReferenceField(const QString& label, const QString& objectName, const QString& pickLabel,
                                         const QString& clearLabel, QWidget* parent)
    : QWidget(parent), field_(new FormField(label, objectName, FormField::Kind::Line, this))
{
    setObjectName(objectName + QStringLiteral("Row"));
    field_->lineEdit()->setReadOnly(true);
    field_->lineEdit()->setPlaceholderText(QStringLiteral("none"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(field_, 1);
    pick_ = IconToolButton::create(this, QStringLiteral("folder"), pickLabel, objectName + QStringLiteral("PickButton"));
    clear_ = IconToolButton::create(this, QStringLiteral("close"), clearLabel, objectName + QStringLiteral("ClearButton"));
    layout->addWidget(pick_, 0, Qt::AlignBottom);
    layout->addWidget(clear_, 0, Qt::AlignBottom);
    connect(pick_, &QToolButton::clicked, this, &MediaReferenceField::pickRequested);
    connect(clear_, &QToolButton::clicked, this, [this] {
        setText(QString());
        Q_EMIT cleared();
    });
    // Run once here so the clear button starts in the state that matches the field's initial text.
    updateClearButton();
}

QString MediaReferenceField::text() const { return field_->text(); }

void MediaReferenceField::setText(const QString& text)
{
    field_->setText(text);
    updateClearButton();
}

void MediaReferenceField::updateClearButton() { clear_->setEnabled(!field_->text().isEmpty()); }
