/*
 * Shows a mini story's lines one at a time as chat bubbles in a scroll area. The constructor
 * builds the app bar, the column of lines and the scroll animation. The first showEvent reveals
 * the first line; after that, each click on the continue button, or each Space or Enter that
 * reaches keyPressEvent, calls revealNextLine. That method inserts a bubble, removes the continue
 * entry after the last line, and animates the scroll to the end once layout has settled. Sides
 * come from speakerOrder_, which is computed once; bubble widths follow the screen's width on
 * every resize.
 */
#include "screens/mini_story_screen.h"

#include "app_theme.h"
#include "screens/lesson_details_screen.h"
#include "screens/mini_story_notes_dialog.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/mini_story_bubble.h"
#include "widgets/navigator.h"
#include "widgets/speakable_text.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {
constexpr int kListMargin = 8;
constexpr int kLineGap = 8;
constexpr int kScrollDurationMs = 300;
} // namespace

// speakerOrder(story_) reads the member, which is declared before speakerOrder_ and so already
// holds the moved-in story when it runs.
MiniStoryScreen::MiniStoryScreen(MiniStory story, QWidget* parent)
    : QWidget(parent), story_(std::move(story)), speakerOrder_(speakerOrder(story_)),
      scroll_(new QScrollArea(this)), lines_(new QVBoxLayout), scrollAnimation_(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("miniStoryScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* appBar = new AppBar(story_.title, this);
    appBar->showBackButton();
    connect(appBar, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("miniStoryLines"));
    page->setLayout(lines_);
    lines_->setContentsMargins(kListMargin, kListMargin, kListMargin, kListMargin);
    lines_->setSpacing(kLineGap);
    // With no lines there is no continue entry, and revealNextLine returns at once.
    if (!story_.lines.isEmpty())
        lines_->addWidget(buildContinueEntry());
    lines_->addStretch(1);
    scroll_->setObjectName(QStringLiteral("miniStoryScroll"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(page);
    layout->addWidget(scroll_, 1);

    scrollAnimation_->setDuration(kScrollDurationMs);
    scrollAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(scrollAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { scroll_->verticalScrollBar()->setValue(value.toInt()); });
}

QWidget* MiniStoryScreen::buildContinueEntry()
{
    continueEntry_ = new QWidget;
    continueEntry_->setObjectName(QStringLiteral("continueEntry"));
    auto* row = new QHBoxLayout(continueEntry_);
    // Beside the list's own margin of 8: 8 left and right, 16 above, 8 below.
    row->setContentsMargins(kListMargin, 16 - kLineGap, kListMargin, kListMargin);
    const QColor iconColor = AppTheme::isDark() ? AppTheme::kPrimary : QColor(Qt::white);
    continueButton_ = new QPushButton(IconMapper::uiIcon(QStringLiteral("arrow_downward"), iconColor, 20),
                                      QStringLiteral("Continue Conversation"), continueEntry_);
    continueButton_->setObjectName(QStringLiteral("continueConversationButton"));
    continueButton_->setAccessibleName(continueButton_->text());
    continueButton_->setCursor(Qt::PointingHandCursor);
    connect(continueButton_, &QPushButton::clicked, this, &MiniStoryScreen::revealNextLine);
    row->addStretch(1);
    row->addWidget(continueButton_);
    row->addStretch(1);
    return continueEntry_;
}

QStringList MiniStoryScreen::speakerOrder(const MiniStory& story)
{
    QStringList order;
    // Only the first appearance of a speaker counts, so lines by A, B, A, C give ["A", "B", "C"].
    for (const MiniStoryLine& line : story.lines) {
        if (!order.contains(line.speaker))
            order.append(line.speaker);
    }
    return order;
}

ChatBubble::Side MiniStoryScreen::sideOf(const QString& speaker, const QStringList& order)
{
    // Odd positions go right and even ones left: A (0) left, B (1) right, C (2) left. A speaker
    // missing from the list gets -1, and -1 % 2 is -1, so it goes left.
    return order.indexOf(speaker) % 2 == 1 ? ChatBubble::Side::Right : ChatBubble::Side::Left;
}

void MiniStoryScreen::speak(const QString& text)
{
    LessonDetailsScreen::speak(text);
}

void MiniStoryScreen::revealNextLine()
{
    // Also reached at once for a story with no lines.
    if (nextLineIndex_ >= story_.lines.size())
        return;
    // Read before the button can be deleted below, so focus can be handed on afterwards.
    const bool buttonHadFocus = continueButton_ && continueButton_->hasFocus();
    addBubble(story_.lines.at(nextLineIndex_));
    ++nextLineIndex_;
    // The entry is hidden, taken out of the layout and deleted later rather than at once, because
    // this can run inside the button's own clicked signal. Both pointers are cleared so later
    // calls and showEvent no longer touch it.
    if (nextLineIndex_ >= story_.lines.size() && continueEntry_) {
        continueEntry_->hide();
        lines_->removeWidget(continueEntry_);
        continueEntry_->deleteLater();
        continueEntry_ = nullptr;
        continueButton_ = nullptr;
        // The keyboard stays on the story: the last line takes over from the vanished button.
        if (buttonHadFocus)
            bubbles_.last()->lineText()->setFocus(Qt::OtherFocusReason);
    }
    scrollToEndAfterLayout();
}

void MiniStoryScreen::addBubble(const MiniStoryLine& line)
{
    auto* bubble = new MiniStoryBubble(line, sideOf(line.speaker, speakerOrder_));
    bubble->setBubbleWidth(bubbleWidth());
    const Qt::Alignment alignment =
        Qt::AlignTop | (bubble->side() == ChatBubble::Side::Left ? Qt::AlignLeft : Qt::AlignRight);
    // Lines go before the continue entry and the closing stretch.
    lines_->insertWidget(static_cast<int>(bubbles_.size()), bubble, 0, alignment);
    connect(bubble, &MiniStoryBubble::speakRequested, this, &MiniStoryScreen::speak);
    // The notes are copied into the lambda by value, or an empty string when the line has none.
    const QString notes = line.notes.value_or(QString());
    connect(bubble, &MiniStoryBubble::notesRequested, this,
            [this, notes, bubble] { openNotes(notes, bubble->notesButton()); });
    bubbles_.append(bubble);
}

int MiniStoryScreen::bubbleWidth() const
{
    // Three quarters of the window; the screen fills the window's width.
    return std::max(1, width() * 3 / 4);
}

void MiniStoryScreen::scrollToEndAfterLayout()
{
    // A zero timer runs after the new bubble's layout requests have been posted.
    QTimer::singleShot(0, this, [this] {
        // The scroll area learns its new extent from posted layout requests: take them first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QScrollBar* bar = scroll_->verticalScrollBar();
        // Stopping first makes each new scroll start from the bar's current value, so quick
        // reveals continue smoothly instead of jumping.
        scrollAnimation_->stop();
        scrollAnimation_->setStartValue(bar->value());
        scrollAnimation_->setEndValue(bar->maximum());
        scrollAnimation_->start();
    });
}

void MiniStoryScreen::openNotes(const QString& notes, QWidget* returnFocusTo)
{
    auto* dialog = new MiniStoryNotesDialog(notes, this);
    connect(dialog, &MiniStoryNotesDialog::ttsActivated, this, &MiniStoryScreen::speak);
    connect(dialog, &MiniStoryNotesDialog::mp3Activated, this, &LessonDetailsScreen::play);
    // The keyboard goes back to the line's notes button, also where no window manager hands the
    // focus back to the main window when a dialog closes.
    connect(dialog, &QDialog::finished, returnFocusTo, [returnFocusTo] {
        returnFocusTo->window()->activateWindow();
        returnFocusTo->setFocus(Qt::OtherFocusReason);
    });
    // open() shows the dialog window-modal and returns at once, so the focus is handed back by the
    // finished connection, not here.
    dialog->open();
}

void MiniStoryScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show reveals a line; showing the screen again does not add another.
    if (shownBefore_)
        return;
    shownBefore_ = true;
    revealNextLine();
    // After the navigator has focused the screen's first control: Space and Enter reveal at once.
    if (continueButton_)
        QTimer::singleShot(0, continueButton_, [button = continueButton_] { button->setFocus(Qt::OtherFocusReason); });
}

void MiniStoryScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With a screen 800 pixels wide, every bubble is set to 600 pixels, and bubbles already at
    // that width are left alone.
    const int width = bubbleWidth();
    for (MiniStoryBubble* bubble : bubbles_) {
        if (bubble->width() != width)
            bubble->setBubbleWidth(width);
    }
}

void MiniStoryScreen::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        revealNextLine();
        return;
    }
    // Other keys go to QWidget's handler, which passes them on to the parent.
    QWidget::keyPressEvent(event);
}
