/*
 * Lays every dialog out as a vertical stack: a wrapped heading, then a body layout that callers
 * fill and that takes any extra height, then a button row. A leading stretch in that row pushes
 * the added buttons to the right, in the order they are added.
 */
#include "widgets/app_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AppDialog::AppDialog(const QString& title, QWidget* parent)
    : QDialog(parent), body_(new QVBoxLayout), buttons_(new QHBoxLayout)
{
    setWindowTitle(title);
    // The dialog deletes itself once closed, so callers must not keep its pointer past that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 500;"));
    heading->setWordWrap(true);
    layout->addWidget(heading);
    body_->setSpacing(12);
    layout->addLayout(body_, 1);
    buttons_->addStretch(1);
    layout->addLayout(buttons_);
}

QPushButton* AppDialog::addButton(const QString& label, const QString& objectName, bool isDefault)
{
    auto* button = new QPushButton(label, this);
    button->setObjectName(objectName);
    // flat is QPushButton's own property, so every button except the default one is drawn without
    // a raised bevel.
    button->setProperty("flat", !isDefault);
    button->setDefault(isDefault);
    buttons_->addWidget(button);
    return button;
}
