/*
 * Shows lesson HTML through a RichTextDocument painted directly, with mouse selection, copying,
 * and activation of the custom tts and mp3 elements by mouse or keyboard. layoutForWidth lays the
 * document out at the widget's width before any geometry query or hit test. Heights are cached per
 * width, and the natural and narrowest widths are measured once per content. setHtml resets the
 * selection, the focus and these caches together. Activating an element emits ttsActivated or
 * mp3Activated with its value. Tab steps through the reachable elements before it leaves the
 * widget.
 */
#include "widgets/rich_text_view.h"

#include "widgets/rich_text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <cmath>

namespace {

// The widest size hint the view asks for: beyond it the text wraps (layouts may still give more).
constexpr int kMaxHintWidth = 400;
// Longer text is cut for the accessible name, while the accessible description keeps the full
// text.
constexpr int kMaxAccessibleNameLength = 200;

QString truncated(const QString& text, int length)
{
    // Example: with length 200, a 250-character text keeps 199 characters plus an ellipsis,
    // exactly 200 in all.
    return text.size() <= length ? text : text.left(length - 1) + QChar(0x2026);
}

} // namespace

RichTextView::RichTextView(const QString& html, const Options& options, QWidget* parent)
    : QWidget(parent), options_(options), document_(new RichTextDocument(this))
{
    setObjectName(QStringLiteral("richTextView"));
    setMouseTracking(true);
    setCursor(Qt::IBeamCursor);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The font and style sheet must be on the document before the HTML is parsed, so configuring
    // comes before setHtml.
    configureDocument();
    setHtml(html);
}

void RichTextView::configureDocument()
{
    document_->configure(options_, font());
}

void RichTextView::setHtml(const QString& html)
{
    selection_ = QTextCursor();
    selectionAnchor_ = -1;
    pressedElement_ = -1;
    focused_ = -1;
    // The cleared selection, anchor and focus refer to old positions and element indices, and
    // every width measure describes the old content.
    heightForWidthCache_.clear();
    naturalWidth_ = -1;
    narrowestWidth_ = -1;
    document_->setLessonHtml(html);
    // Without elements there is nothing to reach by keyboard; a click still focuses for copying.
    setFocusPolicy(customElementCount() > 0 ? Qt::StrongFocus : Qt::ClickFocus);
    updateAccessibility();
    updateGeometry();
    update();
}

void RichTextView::updateAccessibility()
{
    const QString text = plainText();
    setAccessibleName(truncated(text.simplified(), kMaxAccessibleNameLength));
    setAccessibleDescription(text);
}

QString RichTextView::plainText() const
{
    return document_->readableText();
}

QString RichTextView::selectedText() const
{
    if (!selection_.hasSelection())
        return {};
    return document_->readableText(selection_.selectionStart(), selection_.selectionEnd());
}

const QTextDocument* RichTextView::document() const
{
    return document_;
}

int RichTextView::customElementCount() const
{
    return document_->elementCount();
}

QString RichTextView::customElementKind(int index) const
{
    return document_->elementKind(index);
}

QString RichTextView::customElementText(int index) const
{
    return document_->elementText(index);
}

QString RichTextView::customElementValue(int index) const
{
    return document_->elementValue(index);
}

QRect RichTextView::customElementRect(int index) const
{
    // Element rectangles depend on the text width, so the document is laid out at the current
    // width first.
    layoutForWidth(width());
    return document_->elementRect(index).toAlignedRect();
}

void RichTextView::layoutForWidth(int width) const
{
    // Setting the text width triggers a relayout, so it is set only when it changes. The floor of
    // 1 keeps a zero-wide widget from using width 0, the width minimumSizeHint uses to measure.
    const qreal textWidth = std::max(1, width);
    if (document_->textWidth() != textWidth)
        document_->setTextWidth(textWidth);
}

int RichTextView::documentHeight(int width) const
{
    width = std::max(1, width);
    // Layouts ask heightForWidth repeatedly with the same widths, so each result is kept until
    // setHtml clears the cache.
    const auto cached = heightForWidthCache_.constFind(width);
    if (cached != heightForWidthCache_.constEnd())
        return *cached;
    layoutForWidth(width);
    const int height = static_cast<int>(std::ceil(document_->size().height()));
    heightForWidthCache_.insert(width, height);
    return height;
}

int RichTextView::heightForWidth(int width) const
{
    const int height = documentHeight(width);
    // A positive maxHeight caps the reported height; text below the cap is clipped when painting.
    return options_.maxHeight > 0 ? std::min(height, options_.maxHeight) : height;
}

int RichTextView::visibleHeight() const
{
    return options_.maxHeight > 0 ? std::min(height(), options_.maxHeight) : height();
}

QSize RichTextView::sizeHint() const
{
    if (naturalWidth_ < 0) {
        // A width of -1 lays out without wrapping, so idealWidth is the widest paragraph on one
        // line. This changes the document's width, and layoutForWidth sets it back before any
        // paint or hit test.
        document_->setTextWidth(-1);
        naturalWidth_ = static_cast<int>(std::ceil(document_->idealWidth()));
    }
    // Example: a 900-pixel line gives a 400-wide hint whose height is the wrapped height at 400;
    // an empty document gives width 1.
    const int width = std::clamp(naturalWidth_, 1, kMaxHintWidth);
    return {width, heightForWidth(width)};
}

QSize RichTextView::minimumSizeHint() const
{
    if (narrowestWidth_ < 0) {
        // Laid out at no width, every line holds one unbreakable piece: the widest is the minimum.
        document_->setTextWidth(0);
        narrowestWidth_ = static_cast<int>(std::ceil(document_->idealWidth()));
    }
    // The height is the least the text needs (at its preferred width); layouts ask heightForWidth.
    return {std::clamp(narrowestWidth_, 1, kMaxHintWidth), sizeHint().height()};
}

void RichTextView::paintEvent(QPaintEvent* event)
{
    layoutForWidth(width());
    QPainter painter(this);
    QAbstractTextDocumentLayout::PaintContext context = document_->paintContext(palette());
    // The clip covers both the damaged area and the capped height, so text past maxHeight is never
    // painted.
    context.clip = QRectF(event->rect()).intersected(QRectF(0, 0, width(), visibleHeight()));
    painter.setClipRect(context.clip);
    if (selection_.hasSelection()) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = selection_;
        selection.format.setBackground(palette().brush(QPalette::Highlight));
        selection.format.setForeground(palette().brush(QPalette::HighlightedText));
        context.selections.append(selection);
    }
    // The ring shows only while the widget has focus. focused_ is kept, so focus coming back by
    // click resumes at the same element.
    document_->draw(&painter, context, hasFocus() ? focused_ : -1);
}

// The element under `point`, -1 when none.
int RichTextView::elementAt(const QPoint& point) const
{
    // Points below the cap hit nothing, because the text there is not drawn.
    if (customElementCount() == 0 || point.y() >= visibleHeight())
        return -1;
    layoutForWidth(width());
    return document_->elementAt(point);
}

bool RichTextView::isReachable(int index) const
{
    // An element cut off by maxHeight cannot be seen, so the keyboard skips it too.
    return options_.maxHeight <= 0 || customElementRect(index).top() < options_.maxHeight;
}

int RichTextView::nextReachable(int from, int step) const
{
    // The search starts just after `from`. From -1 stepping 1 finds the first reachable element,
    // and from the count stepping -1 finds the last; -1 means none.
    for (int index = from + step; index >= 0 && index < customElementCount(); index += step) {
        if (isReachable(index))
            return index;
    }
    return -1;
}

void RichTextView::focusElement(int index)
{
    focused_ = index;
    scrollToFocusedElement();
    update();
}

void RichTextView::scrollToFocusedElement()
{
    if (focused_ < 0)
        return;
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(ancestor);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this))
            continue;
        const QRect rect = customElementRect(focused_);
        const QPoint centre = mapTo(area->widget(), rect.center());
        // Only the nearest scroll area whose content holds this view is scrolled, keeping 8 pixels
        // beyond the element's half-size around its centre.
        area->ensureVisible(centre.x(), centre.y(), rect.width() / 2 + 8, rect.height() / 2 + 8);
        return;
    }
}

void RichTextView::activate(int index)
{
    // Focus moves to the activated element, so a click also moves the keyboard ring there.
    focused_ = index;
    update();
    const QString value = customElementValue(index);
    // Emitted last: a receiver may close the screen that holds this view.
    if (customElementKind(index) == u"mp3")
        Q_EMIT mp3Activated(value);
    else
        Q_EMIT ttsActivated(value);
}

void RichTextView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The press point and element are kept so release can tell a click from a drag.
    pressPosition_ = event->position().toPoint();
    pressedElement_ = elementAt(pressPosition_);
    layoutForWidth(width());
    // This is the anchor for a possible drag selection; any earlier selection is cleared below.
    selectionAnchor_ = document_->documentLayout()->hitTest(event->position(), Qt::FuzzyHit);
    selecting_ = false;
    if (selection_.hasSelection()) {
        selection_ = QTextCursor();
        update();
    }
}

void RichTextView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    setCursor(elementAt(point) >= 0 ? Qt::PointingHandCursor : Qt::IBeamCursor);
    if (!(event->buttons() & Qt::LeftButton) || selectionAnchor_ < 0)
        return;
    // Movement shorter than the system drag distance still counts as a click, so a small jitter
    // does not turn an element press into a selection.
    if (!selecting_ && (point - pressPosition_).manhattanLength() < QApplication::startDragDistance())
        return;
    selecting_ = true;
    layoutForWidth(width());
    // The selection is rebuilt from the anchor on every move rather than extended from the
    // previous one.
    selection_ = QTextCursor(document_);
    selection_.setPosition(selectionAnchor_);
    selection_.setPosition(document_->documentLayout()->hitTest(event->position(), Qt::FuzzyHit),
                           QTextCursor::KeepAnchor);
    update();
}

void RichTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // These values are read before the reset below, which clears the fields whatever happens next.
    const int pressed = pressedElement_;
    const bool dragged = selecting_;
    pressedElement_ = -1;
    selectionAnchor_ = -1;
    selecting_ = false;
    if (dragged) {
        // A drag copies to the selection clipboard, and never activates an element.
        copySelection(QClipboard::Selection);
        return;
    }
    // A click, not a drag: activates the element it started and ended on.
    if (pressed >= 0 && elementAt(event->position().toPoint()) == pressed)
        activate(pressed);
}

void RichTextView::keyPressEvent(QKeyEvent* event)
{
    // Copy acts only when there is a selection; otherwise the key goes to the base handler.
    if (event->matches(QKeySequence::Copy) && selection_.hasSelection()) {
        copySelection(QClipboard::Clipboard);
        return;
    }
    const int key = event->key();
    // Enter and Space act only on the element holding the keyboard focus; without one they go to
    // the base handler.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && focused_ >= 0) {
        activate(focused_);
        return;
    }
    QWidget::keyPressEvent(event);
}

void RichTextView::copySelection(QClipboard::Mode mode) const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only some platforms have a selection clipboard; on the others a drag copies nothing.
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return;
    clipboard->setText(selectedText(), mode);
}

void RichTextView::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Tabbing in starts at the first or last element; focus given by the program (not by a click
    // or a window coming up) starts at the first one so that Enter works at once.
    if (reason == Qt::TabFocusReason)
        focusElement(nextReachable(-1, 1));
    else if (reason == Qt::BacktabFocusReason)
        focusElement(nextReachable(customElementCount(), -1));
    else if (focused_ < 0 && (reason == Qt::OtherFocusReason || reason == Qt::ShortcutFocusReason))
        focusElement(nextReachable(-1, 1));
    // The repaint shows the focus ring even when the focused element did not change.
    update();
    QWidget::focusInEvent(event);
}

void RichTextView::focusOutEvent(QFocusEvent* event)
{
    // The repaint hides the ring, while focused_ stays set for when focus returns.
    update();
    QWidget::focusOutEvent(event);
}

// Tab and Shift+Tab step through the elements first and leave the view after the last one.
bool RichTextView::focusNextPrevChild(bool next)
{
    if (hasFocus()) {
        // The step starts from the focused element, and with none (-1) a forward step starts at
        // the first. Past either end, the base class moves focus to the next widget.
        const int target = nextReachable(focused_, next ? 1 : -1);
        if (target >= 0) {
            focusElement(target);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}
