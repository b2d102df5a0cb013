/*
 * Shows a flash card as a fixed-size clickable card: a transparent scroll area holds the face and
 * an optional note, centred vertically by stretches, over a card background with a layered shadow
 * painted by the card itself. Clicks reach the card directly or, over the text, through an event
 * filter on both text views; a left release counts as a click unless the pointer moved at least
 * the drag distance since the press, and clicks on the text's custom elements are left to those
 * elements. Their sound requests are passed on as the card's own signals.
 */
#include "widgets/flashcard_card.h"

#include "app_theme.h"
#include "models/flashcard.h"
#include "widgets/rich_text_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kPadding = 16;
constexpr int kShadow = 3;
constexpr int kNotePixelSize = 16;
} // namespace

FlashcardCard::FlashcardCard(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("flashcardCard"));
    // Fixed size keeps every card the same regardless of how much text it holds.
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Needed for the hover shading in paintEvent to update as the pointer enters and leaves.
    setAttribute(Qt::WA_Hover);

    // A long face or note scrolls inside the card instead of being cut off.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("flashcardScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Keeps Tab on the card and the words inside it, not on the scroll area.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#flashcardPage { background: transparent; }"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("flashcardPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Stretches above and below centre short text vertically; long text pushes them to zero and
    // scrolls.
    column->addStretch(1);
    face_ = addTextView(QStringLiteral("flashcardFace"), kFacePixelSize);
    column->addWidget(face_);
    noteGap_ = new QWidget(page);
    noteGap_->setFixedHeight(kNoteGap);
    column->addWidget(noteGap_);
    note_ = addTextView(QStringLiteral("flashcardNote"), kNotePixelSize);
    column->addWidget(note_);
    column->addStretch(1);
    scroll->setWidget(page);
    // The card paints its own background; the scroll area and its page stay see-through.
    scroll->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(this);
    // The extra bottom margin leaves room for the shadow drawn below the card.
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding + kShadow);
    layout->addWidget(scroll);
    // Clicks on the card's text flip it too (clicks on its speakable words do not).
    // Clicks elsewhere inside reach the card itself, since nothing there takes them.
    face_->installEventFilter(this);
    note_->installEventFilter(this);
}

RichTextView* FlashcardCard::addTextView(const QString& objectName, int pixelSize)
{
    RichTextView::Options options;
    options.fontPixelSize = pixelSize;
    options.alignment = Qt::AlignHCenter;
    options.paragraphMargins = false;
    // Created without a parent; the layout in the constructor reparents it into the page.
    auto* view = new RichTextView(QString(), options);
    view->setObjectName(objectName);
    view->setCursor(Qt::PointingHandCursor);
    // Forwarded unchanged, so callers connect to the card rather than to each view.
    connect(view, &RichTextView::ttsActivated, this, &FlashcardCard::ttsActivated);
    connect(view, &RichTextView::mp3Activated, this, &FlashcardCard::mp3Activated);
    return view;
}

void FlashcardCard::showCard(const Flashcard& card, bool backShown)
{
    const QString& faceHtml = backShown ? card.back : card.front;
    face_->setHtml(faceHtml);
    // An empty note still keeps its place under the face; an absent one takes none.
    note_->setHtml(card.note.value_or(QString()));
    note_->setVisible(card.note.has_value());
    noteGap_->setVisible(card.note.has_value());
    const QString face = face_->plainText().simplified();
    setText(face);
    setAccessibleName(face);
    const QString side = backShown ? QStringLiteral("Back of the card") : QStringLiteral("Front of the card");
    const QString note = card.note ? note_->plainText().simplified() : QString();
    // With no note, this reads "Front of the card. Press Space to flip."; a note adds ". Note: "
    // and its plain text after the side.
    setAccessibleDescription(side + (note.isEmpty() ? QString() : QStringLiteral(". Note: ") + note) +
                             QStringLiteral(". Press Space to flip."));
    update();
}

bool FlashcardCard::isDrag(const QPoint& globalRelease) const
{
    // Manhattan distance against the platform drag threshold; movement exactly at the threshold
    // already counts as a drag.
    return (globalRelease - pressGlobal_).manhattanLength() >= QApplication::startDragDistance();
}

void FlashcardCard::mousePressEvent(QMouseEvent* event)
{
    pressGlobal_ = event->globalPosition().toPoint();
    // The base class sets the button down and starts the click.
    QAbstractButton::mousePressEvent(event);
}

void FlashcardCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isDrag(event->globalPosition().toPoint())) {
        // A swipe over the card, not a click on it.
        setDown(false);
        event->accept();
        return;
    }
    QAbstractButton::mouseReleaseEvent(event);
}

bool FlashcardCard::eventFilter(QObject* watched, QEvent* event)
{
    // The press position is recorded here too, since presses on the text views never reach
    // mousePressEvent.
    if (event->type() == QEvent::MouseButtonPress) {
        pressGlobal_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* view = qobject_cast<RichTextView*>(watched);
        const bool onElement = [&] {
            // Objects other than a RichTextView have no elements, so a click there always counts.
            if (!view)
                return false;
            for (int i = 0; i < view->customElementCount(); ++i) {
                // The mouse position is in the view's own coordinates, the same space the element
                // rects use.
                if (view->customElementRect(i).contains(mouse->position().toPoint()))
                    return true;
            }
            return false;
        }();
        // Only a left click off every element and within the drag distance flips; the others leave
        // the element to act.
        if (mouse->button() == Qt::LeftButton && !onElement && !isDrag(mouse->globalPosition().toPoint()))
            click();
    }
    // The event is not swallowed, so the view still handles it and its elements still respond.
    return QAbstractButton::eventFilter(watched, event);
}

void FlashcardCard::keyPressEvent(QKeyEvent* event)
{
    // Enter and Return click here; Space is handled by the base button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void FlashcardCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bottom kShadow pixels are left free for the shadow layers.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1 - kShadow);
    QColor background = AppTheme::cardBackground();
    // Pressed shading wins over hover; in dark themes hover lightens, in light themes it darkens
    // slightly.
    if (isDown())
        background = background.darker(108);
    else if (underMouse())
        background = AppTheme::isDark() ? background.lighter(110) : background.darker(102);
    painter.setPen(Qt::NoPen);
    // Three translucent copies shifted down by 3, 2 and 1 pixels overlap, so the shadow is darkest
    // nearest the card.
    for (int layer = kShadow; layer >= 1; --layer) {
        painter.setBrush(QColor(0, 0, 0, AppTheme::isDark() ? 50 : 22));
        painter.drawRoundedRect(card.translated(0, layer), 12, 12);
    }
    painter.setBrush(background);
    painter.drawRoundedRect(card, 12, 12);
    // The focus ring is drawn 1 pixel inside the card's edge.
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::kPrimary, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(1, 1, -1, -1), 12, 12);
    }
}
