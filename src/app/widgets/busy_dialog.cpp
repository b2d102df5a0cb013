/*
 * A frameless modal dialog around a spinner that closes only through done(). done sets closing_
 * before the base class closes the dialog. Until then closeEvent ignores every close request, and
 * keyPressEvent swallows every key.
 */
#include "widgets/busy_dialog.h"

#include "widgets/busy_indicator.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

BusyDialog::BusyDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("busyDialog"));
    setAccessibleName(QStringLiteral("Please wait"));
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(new BusyIndicator(40, this), 0, Qt::AlignCenter);
}

void BusyDialog::done(int result)
{
    // Set before QDialog::done runs, so closeEvent lets through any close that the base call
    // causes.
    closing_ = true;
    QDialog::done(result);
}

void BusyDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape would reject the dialog; nothing here is the user's to close.
    event->accept();
}

void BusyDialog::closeEvent(QCloseEvent* event)
{
    if (closing_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
