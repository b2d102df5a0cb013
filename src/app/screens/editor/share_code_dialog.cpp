/*
 * Builds the dialog that shows the code of a shared lesson as plain, selectable text under a short
 * explanation. Its one Close button is the default button and accepts the dialog.
 */
#include "screens/editor/share_code_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ShareCodeDialog::ShareCodeDialog(const QString& code, QWidget* parent)
    : AppDialog(QStringLiteral("Lesson Shared Successfully"), parent), code_(new QLabel(code, this))
{
    setObjectName(QStringLiteral("shareCodeDialog"));
    setMinimumWidth(380);
    auto* text = new QLabel(QStringLiteral("Your lesson has been shared. Here is your code:"), this);
    text->setWordWrap(true);
    body()->addWidget(text);
    body()->addSpacing(4);
    code_->setObjectName(QStringLiteral("sharedCode"));
    // Plain text keeps a code that contains markup characters from being shown as rich text.
    code_->setTextFormat(Qt::PlainText);
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Strong focus lets keyboard users tab to the code, so the keyboard selection flag has a
    // focused label to act on.
    code_->setFocusPolicy(Qt::StrongFocus);
    code_->setAccessibleName(QStringLiteral("Code ") + code);
    code_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    body()->addWidget(code_);
    QPushButton* close = addButton(QStringLiteral("Close"), QStringLiteral("closeButton"), true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}
