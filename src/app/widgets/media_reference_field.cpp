#include "widgets/media_reference_field.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/form_field.h"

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
    pick_ = makeButton(QStringLiteral("folder"), pickLabel, objectName + QStringLiteral("PickButton"));
    clear_ = makeButton(QStringLiteral("close"), clearLabel, objectName + QStringLiteral("ClearButton"));
    layout->addWidget(pick_, 0, Qt::AlignBottom);
    layout->addWidget(clear_, 0, Qt::AlignBottom);
    connect(pick_, &QToolButton::clicked, this, &MediaReferenceField::pickRequested);
    connect(clear_, &QToolButton::clicked, this, [this] {
        setText(QString());
        Q_EMIT cleared();
    });
    updateClearButton();
}

QToolButton* MediaReferenceField::makeButton(const QString& icon, const QString& label, const QString& objectName)
{
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setIcon(IconMapper::uiIcon(icon, AppTheme::isDark() ? QColor(0x90, 0xCA, 0xF9) : AppTheme::kPrimaryDark, 24));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QString MediaReferenceField::text() const { return field_->text(); }

void MediaReferenceField::setText(const QString& text)
{
    field_->setText(text);
    updateClearButton();
}

void MediaReferenceField::updateClearButton() { clear_->setEnabled(!field_->text().isEmpty()); }
