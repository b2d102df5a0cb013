/*
 * Error screen that reports a failed startup: an app bar with a copy action, an icon, a heading,
 * and a read-only text box. The box shows the error log's content when there is any; otherwise it
 * shows the error message and stack trace. The copy action always puts all three pieces on the
 * clipboard.
 */
#include "screens/fatal_startup_screen.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

FatalStartupScreen::FatalStartupScreen(const QString& error, const QString& stackTrace,
                                       const QString& logContent, QWidget* parent)
    : QWidget(parent), error_(error), stackTrace_(stackTrace), logContent_(logContent),
      details_(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("fatalStartupScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* appBar = new AppBar(QStringLiteral("Error"), this);
    QToolButton* copy = appBar->addAction(QStringLiteral("content_copy"), QStringLiteral("Copy error details"),
                                          QStringLiteral("copyErrorDetailsButton"));
    connect(copy, &QToolButton::clicked, this, &FatalStartupScreen::copyDetails);
    layout->addWidget(appBar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(16);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("fatalErrorIcon"));
    // Rendering the pixmap at the widget's device pixel ratio keeps the 60-pixel icon sharp on
    // high-density screens.
    icon->setPixmap(IconMapper::getPixmap(QStringLiteral("error"), AppTheme::kError, 60, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    icon->setAccessibleName(QStringLiteral("Error"));
    body->addWidget(icon);

    auto* heading = new QLabel(
        QStringLiteral("A fatal error occurred during app startup. Details from error log:"), this);
    heading->setObjectName(QStringLiteral("fatalErrorHeading"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
    body->addWidget(heading);

    details_->setObjectName(QStringLiteral("fatalErrorDetails"));
    details_->setReadOnly(true);
    // The text stays read-only but can still be selected with the mouse or keyboard, so parts of
    // it can be copied.
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    details_->setStyleSheet(QStringLiteral("font-size: 14px;"));
    details_->setPlainText(detailsText());
    details_->setAccessibleName(QStringLiteral("Error details"));
    // Stretch factor 1 gives the details box all the height left under the icon and heading.
    body->addWidget(details_, 1);
    layout->addLayout(body, 1);
}

QString FatalStartupScreen::detailsText() const
{
    // Log content wins whenever it is non-empty. The error and stack are used only as a fallback.
    if (!logContent_.isEmpty())
        return logContent_;
    return QStringLiteral("No specific error log content available. Error: ") + error_
           + QStringLiteral("\nStack: ") + stackTrace_;
}

QString FatalStartupScreen::clipboardText() const
{
    // Unlike detailsText, this always joins all three parts. With an empty log the text simply
    // ends in "Log: ".
    return QStringLiteral("Error: ") + error_ + QStringLiteral("\nStack: ") + stackTrace_
           + QStringLiteral("\nLog: ") + logContent_;
}

void FatalStartupScreen::copyDetails()
{
    QApplication::clipboard()->setText(clipboardText());
}
