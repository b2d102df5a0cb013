/*
 * A clickable lesson card built from child widgets: an icon, a text column with a progress bar,
 * and a trailing lock or score. A rounded rectangle with a shadow is painted behind them. The
 * constructor reads everything from the Lesson and the score once, and nothing in the class
 * updates them later. buildTrailing picks the lock or the score with an optional XP chip.
 * paintEvent picks the background from the enabled, pressed and hover states.
 */
#include "widgets/lesson_card.h"

#include "app_theme.h"
#include "models/lesson.h"
#include "services/localization_service.h"
#include "utils/icon_mapper.h"
#include "widgets/progress_bar_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
const QColor kExamOrange(0xF5, 0x7C, 0x00);
const QColor kAmber(0xFF, 0xC1, 0x07);
}  // namespace

LessonCard::LessonCard(std::shared_ptr<Lesson> lesson, int score, QWidget* parent)
    : QAbstractButton(parent), lesson_(std::move(lesson))
{
    // The lesson id is appended so that cards of different lessons get distinct object names.
    setObjectName(QStringLiteral("lessonCard_") + lesson_->lessonId);
    setAccessibleName(lesson_->lessonName);
    setAccessibleDescription(lesson_->shortDescription);
    setCursor(lesson_->isLocked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setProperty(AppTheme::kFocusRingRadiusProperty, 8);
    // Being disabled keeps a locked card from being clicked or focused, and paintEvent greys it.
    setEnabled(!lesson_->isLocked);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(16);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("lessonIcon"));
    const QColor iconColor = lesson_->isExamLesson() ? kExamOrange : AppTheme::colors().primary;
    icon->setPixmap(IconMapper::getPixmap(lesson_->iconName, iconColor, 40, devicePixelRatioF()));
    icon->setFixedSize(40, 40);
    layout->addWidget(icon, 0, Qt::AlignVCenter);

    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    auto* title = new QLabel(lesson_->lessonName, this);
    title->setObjectName(QStringLiteral("lessonName"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    title->setWordWrap(true);
    middle->addWidget(title);
    if (!lesson_->shortDescription.isEmpty()) {
        auto* description = new QLabel(lesson_->shortDescription, this);
        description->setObjectName(QStringLiteral("lessonDescription"));
        description->setProperty("secondary", true);
        description->setWordWrap(true);
        middle->addWidget(description);
    }
    const int possible = lesson_->totalScore();
    // A total below 1 gives an empty bar instead of a division by zero.
    const double fraction = possible < 1 ? 0.0 : static_cast<double>(score) / possible;
    // The bar counts as complete only above 0.99: 99 of 100 gives exactly 0.99 and is not
    // complete, while 100 of 100 is.
    auto* bar = ProgressBarStyle::make(fraction, fraction > 0.99, this);
    bar->setObjectName(QStringLiteral("lessonProgress"));
    middle->addWidget(bar);
    // Stretch 1 gives the text column all the spare width, so the icon and the trailing part keep
    // their natural sizes.
    layout->addLayout(middle, 1);

    layout->addWidget(buildTrailing(score), 0, Qt::AlignVCenter);
}

QWidget* LessonCard::buildTrailing(int score)
{
    auto* trailing = new QWidget(this);
    auto* layout = new QHBoxLayout(trailing);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // A locked lesson shows only the lock, with no score or XP, and returns early.
    if (lesson_->isLocked) {
        auto* lock = new QLabel(trailing);
        lock->setObjectName(QStringLiteral("lockIcon"));
        lock->setPixmap(IconMapper::getPixmap(QStringLiteral("lock"), AppTheme::secondaryTextColor(), 24,
                                              devicePixelRatioF()));
        lock->setAccessibleName(QStringLiteral("Locked"));
        layout->addWidget(lock);
        return trailing;
    }
    const LocalizationService& strings = LocalizationService::instance();
    // Each arg fills the lowest placeholder still left. A score of 7 out of 10 reads as the
    // localized label followed by "7 / 10".
    auto* scoreLabel = new QLabel(QStringLiteral("%1 %2 / %3")
                                      .arg(strings.getString(QStringLiteral("score_display")))
                                      .arg(score)
                                      .arg(lesson_->totalScore()),
                                  trailing);
    scoreLabel->setObjectName(QStringLiteral("lessonScore"));
    layout->addWidget(scoreLabel);
    // The chip appears only for a positive XP value.
    if (lesson_->xp > 0) {
        auto* chip = new QLabel(QStringLiteral("XP: %1").arg(lesson_->xp), trailing);
        chip->setObjectName(QStringLiteral("xpChip"));
        chip->setStyleSheet(QStringLiteral("background: %1; color: #212121; border-radius: 12px; "
                                           "padding: 3px 10px; font-weight: bold;")
                                .arg(kAmber.name()));
        layout->addWidget(chip);
    }
    return trailing;
}

QSize LessonCard::sizeHint() const
{
    // The card's preferred size is what its child layout asks for; the base hint is used only when
    // there is no layout.
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

void LessonCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor background = AppTheme::cardBackground();
    // Disabled takes precedence over pressed, and pressed over hover, so a locked card never shows
    // press or hover shading.
    if (!isEnabled())
        background = AppTheme::isDark() ? QColor(0x38, 0x38, 0x38) : QColor(0xEE, 0xEE, 0xEE);
    else if (isDown())
        background = background.darker(110);
    else if (underMouse())
        background = AppTheme::isDark() ? background.lighter(115) : background.darker(103);
    // The inset is 1 pixel on each side and 2 at the bottom, which leaves room for the shadow
    // drawn one pixel lower.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -2);
    painter.setPen(Qt::NoPen);
    // A translucent black copy is drawn first and the card on top of it, so only a sliver shows
    // under the bottom edge.
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawRoundedRect(card.translated(0, 1), 8, 8);
    painter.setBrush(background);
    painter.drawRoundedRect(card, 8, 8);
}
