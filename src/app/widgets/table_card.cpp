/*
 * Builds one clickable card for a table: an icon, a title shown either as a plain elided label or
 * as rendered rich text, and a play tool button. The card itself is a QAbstractButton, so its
 * clicked() opens the table, while the play button only emits tryItRequested and the rich title's
 * speech and sound signals are passed on unchanged. An event filter on the rich title turns
 * presses that miss its speakable words into presses of the card, and Enter or Return clicks the
 * card from the keyboard. paintEvent draws the card's shadow and rounded background, shaded for
 * pressed and hover, plus a ring while it has focus.
 */
#include "widgets/table_card.h"

#include "app_theme.h"
#include "services/markup_text.h"
#include "utils/icon_mapper.h"
#include "widgets/elided_label.h"
#include "widgets/rich_text_view.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {
// Used both for the label's fixed size and for the pixmap it shows, so the icon is drawn at
// exactly the size of its label.
constexpr int kIconSize = 32;

// Matches the plain-line style sheet below (bold, 16 px), so both title styles look alike;
// paragraph margins are off so the wrapping <p> adds no extra space.
RichTextView::Options richTitleOptions()
{
    RichTextView::Options options;
    options.fontPixelSize = 16;
    options.fontWeight = QFont::Bold;
    options.paragraphMargins = false;
    return options;
}
} // namespace

TableCard::TableCard(const QString& title, TitleStyle style, QWidget* parent) : QAbstractButton(parent)
{
    // Markup is stripped for the accessible name and the play button's description, so that
    // assistive tools are given words rather than tags.
    const QString plainTitle = MarkupText::withoutTags(title);
    setObjectName(QStringLiteral("tableCard"));
    setAccessibleName(plainTitle);
    setAccessibleDescription(QStringLiteral("Opens the table"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // underMouse() picks the hover shade in paintEvent; WA_Hover makes the card repaint when the
    // mouse enters or leaves.
    setAttribute(Qt::WA_Hover);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 10, 8, 10);
    layout->setSpacing(16);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("tableIcon"));
    // The pixmap is rendered at the card's device pixel ratio at construction time, so it stays
    // sharp on high-density screens.
    icon->setPixmap(IconMapper::uiIcon(QStringLiteral("table_chart"), AppTheme::kPrimary, kIconSize)
                        .pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
    icon->setFixedSize(kIconSize, kIconSize);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    // Stretch factor 1 gives the title all the width the icon and the play button leave; a
    // plain-line title is elided within that width.
    layout->addWidget(buildTitle(title, style), 1, Qt::AlignVCenter);

    tryIt_ = new QToolButton(this);
    tryIt_->setObjectName(QStringLiteral("tryItButton"));
    tryIt_->setIcon(IconMapper::uiIcon(QStringLiteral("play_arrow"), AppTheme::kPrimary, 28));
    tryIt_->setIconSize(QSize(28, 28));
    tryIt_->setAutoRaise(true);
    tryIt_->setToolTip(QStringLiteral("Try it"));
    tryIt_->setAccessibleName(QStringLiteral("Try it"));
    tryIt_->setAccessibleDescription(QStringLiteral("Practice ") + plainTitle);
    tryIt_->setCursor(Qt::PointingHandCursor);
    tryIt_->setFocusPolicy(Qt::StrongFocus);
    // A press on the tool button is taken by the tool button itself, so it emits tryItRequested
    // without also clicking the card.
    connect(tryIt_, &QToolButton::clicked, this, &TableCard::tryItRequested);
    layout->addWidget(tryIt_, 0, Qt::AlignVCenter);
}

QWidget* TableCard::buildTitle(const QString& title, TitleStyle style)
{
    // Plain-line titles leave richTitle_ null and install no event filter, so eventFilter and
    // isOverSpeakableWord are only reached for rich titles.
    if (style == TitleStyle::PlainLine) {
        auto* label = new ElidedLabel(MarkupText::withoutTags(title), this);
        label->setObjectName(QStringLiteral("tableCardTitle"));
        label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
        return label;
    }
    // The title's markup goes into the view unchanged, wrapped in a paragraph.
    richTitle_ =
        new RichTextView(QStringLiteral("<p>") + title + QStringLiteral("</p>"), richTitleOptions(), this);
    richTitle_->setObjectName(QStringLiteral("tableCardTitle"));
    richTitle_->setCursor(Qt::PointingHandCursor);
    richTitle_->installEventFilter(this);
    connect(richTitle_, &RichTextView::ttsActivated, this, &TableCard::ttsActivated);
    connect(richTitle_, &RichTextView::mp3Activated, this, &TableCard::mp3Activated);
    return richTitle_;
}

QSize TableCard::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

// position is in the rich title's own coordinates, because it comes from a mouse event delivered
// to that widget; a point inside any custom element's rectangle counts as a hit.
bool TableCard::isOverSpeakableWord(const QPoint& position) const
{
    for (int index = 0; index < richTitle_->customElementCount(); ++index) {
        if (richTitle_->customElementRect(index).contains(position))
            return true;
    }
    return false;
}

// A click on the rendered title opens the table like a click anywhere else on the card, unless it
// lands on a speakable word, which the title handles itself.
bool TableCard::eventFilter(QObject* watched, QEvent* event)
{
    // Events for any object other than the rich title keep the base class behaviour.
    if (watched != richTitle_)
        return QAbstractButton::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // Returning false lets the rich view handle right clicks and presses on speakable words
        // itself, so those never open the table.
        if (press->button() != Qt::LeftButton || isOverSpeakableWord(press->position().toPoint()))
            return false;
        // The press is consumed and the card is shown as down; titlePressed_ makes sure that only
        // the release belonging to this press is taken over.
        titlePressed_ = true;
        setDown(true);
        return true;
    }
    // A release without an earlier consumed press, such as one after a press on a word, goes to
    // the rich view.
    if (event->type() == QEvent::MouseButtonRelease && titlePressed_) {
        auto* release = static_cast<QMouseEvent*>(event);
        titlePressed_ = false;
        setDown(false);
        // As with an ordinary button, releasing outside the title cancels the action; the card is
        // un-pressed either way.
        if (richTitle_->rect().contains(release->position().toPoint()))
            click();
        return true;
    }
    return false;
}

void TableCard::keyPressEvent(QKeyEvent* event)
{
    // Space is already handled by QAbstractButton; Return and Enter are added here so they click
    // the card and are not passed on to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TableCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor background = AppTheme::cardBackground();
    // darker(110) divides the brightness by 1.1 for the pressed state; hover lightens by 15 % on a
    // dark theme and darkens by 3 % on a light one.
    if (isDown())
        background = background.darker(110);
    else if (underMouse())
        background = AppTheme::isDark() ? background.lighter(115) : background.darker(103);
    // The rectangle is inset 1 px on three sides and 2 px at the bottom, leaving room for the
    // shadow drawn 1 px lower.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -2);
    painter.setPen(Qt::NoPen);
    // The shadow is painted first, as translucent black, so the card covers it everywhere except
    // the 1 px strip at its bottom edge.
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawRoundedRect(card.translated(0, 1), 8, 8);
    painter.setBrush(background);
    painter.drawRoundedRect(card, 8, 8);
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::kPrimary, 2));
        painter.setBrush(Qt::NoBrush);
        // The 2 px focus pen is inset a further pixel so the whole ring stays inside the card's
        // rounded edge.
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 8, 8);
    }
}
