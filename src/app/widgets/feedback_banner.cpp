/*
 * Shows an answer's verdict as a coloured strip holding an icon and wrapped bold text, and hides
 * it again with clear(). Each showVerdict() rebuilds the style sheet and icon from the current
 * theme colours, then raises an accessibility alert so the text is announced. The banner starts
 * hidden.
 */
#include "widgets/feedback_banner.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>

FeedbackBanner::FeedbackBanner(QWidget* parent) : QFrame(parent), icon_(new QLabel(this)), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("feedbackBanner"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    icon_->setObjectName(QStringLiteral("feedbackIcon"));
    text_->setObjectName(QStringLiteral("feedbackText"));
    text_->setWordWrap(true);
    layout->addWidget(icon_);
    // Stretch 1 gives the text all spare width, so the icon stays at its own size.
    layout->addWidget(text_, 1);
    // Hidden until the first verdict.
    hide();
}

void FeedbackBanner::showVerdict(Verdict verdict, const QString& text)
{
    verdict_ = verdict;
    const bool correct = verdict == Verdict::Correct;
    const ThemeColors& colors = AppTheme::colors();
    // Rebuilt on each call, so a theme change shows on the next verdict.
    setStyleSheet(QStringLiteral("QFrame#feedbackBanner { background: %1; }"
                                 "QLabel#feedbackText { color: %2; font-weight: bold; font-size: 16px; }")
                      .arg((correct ? colors.correctBanner : colors.wrongBanner).name(), colors.onBanner.name()));
    // The pixmap is made at the device pixel ratio for sharp icons on high-density screens.
    icon_->setPixmap(IconMapper::uiIcon(correct ? QStringLiteral("check_circle") : QStringLiteral("cancel"),
                                        colors.onBanner, 28)
                         .pixmap(QSize(28, 28), devicePixelRatioF()));
    text_->setText(text);
    text_->setAccessibleName(text);
    setAccessibleName(QStringLiteral("Feedback"));
    setAccessibleDescription(text);
    // Shown before the alert below, so a screen reader finds the text already visible.
    show();
    // Screen readers announce the verdict as it appears.
    QAccessibleEvent event(text_, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

void FeedbackBanner::clear()
{
    // Clearing only the text would leave an empty coloured strip; hiding removes it from view.
    hide();
    // A hidden banner keeps no verdict for screen readers to find.
    text_->clear();
    text_->setAccessibleName(QString());
    setAccessibleName(QString());
    setAccessibleDescription(QString());
}

QString FeedbackBanner::text() const { return text_->text(); }
