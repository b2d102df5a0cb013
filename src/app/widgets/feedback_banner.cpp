#include "widgets/feedback_banner.h"

#include "utils/icon_mapper.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>

FeedbackBanner::FeedbackBanner(QWidget* parent) : QFrame(parent), icon_(new QLabel(this)), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("feedbackBanner"));
    setAccessibleName(QStringLiteral("Feedback"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    icon_->setObjectName(QStringLiteral("feedbackIcon"));
    text_->setObjectName(QStringLiteral("feedbackText"));
    text_->setWordWrap(true);
    layout->addWidget(icon_);
    layout->addWidget(text_, 1);
    hide();
}

void FeedbackBanner::showVerdict(Verdict verdict, const QString& text)
{
    verdict_ = verdict;
    const bool correct = verdict == Verdict::Correct;
    setStyleSheet(QStringLiteral("QFrame#feedbackBanner { background: %1; }"
                                 "QLabel#feedbackText { color: white; font-weight: bold; font-size: 16px; }")
                      .arg((correct ? kCorrectColor : kWrongColor).name()));
    icon_->setPixmap(IconMapper::uiIcon(correct ? QStringLiteral("check_circle") : QStringLiteral("cancel"),
                                        Qt::white, 28)
                         .pixmap(QSize(28, 28), devicePixelRatioF()));
    text_->setText(text);
    text_->setAccessibleName(text);
    setAccessibleDescription(text);
    show();
    // Screen readers announce the verdict as it appears.
    QAccessibleEvent event(text_, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}

QString FeedbackBanner::text() const { return text_->text(); }
