/*
 * Draws a word-bank chip and runs its drag. A left press records the position, and a move past the
 * drag distance calls startDrag. startDrag swaps the chip for a placeholder, runs the drag to its
 * end, then restores it. The drag carries the entry index written by mimeDataFor and read back by
 * entryFrom. paintChip draws the pill both on screen and into the raised drag pixmap, and one
 * DragRunner, held in a function-local static, serves every chip.
 */
#include "widgets/match_word_chip.h"

#include "app_theme.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {
constexpr int kHeight = 40;
constexpr int kHorizontalPadding = 18;
constexpr int kShadowMargin = 6;
const QSize kPlaceholderSize(100, 40);

QColor activeColour()
{
    return AppTheme::kPrimary;
}
QColor greyColour()
{
    return AppTheme::isDark() ? QColor(0x42, 0x42, 0x42) : QColor(0xE0, 0xE0, 0xE0);
}
QColor greyTextColour()
{
    return AppTheme::isDark() ? QColor(0x75, 0x75, 0x75) : QColor(0x9E, 0x9E, 0x9E);
}
QColor placeholderColour()
{
    return AppTheme::isDark() ? QColor(0x1E, 0x3A, 0x56) : QColor(0xBB, 0xDE, 0xFB);
}
QColor selectionColour()
{
    return QColor(0xFF, 0xB3, 0x00);
}

MatchWordChip::DragRunner& dragRunner()
{
    static MatchWordChip::DragRunner runner;
    return runner;
}
} // namespace

void MatchWordChip::setDragRunner(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

MatchWordChip::MatchWordChip(int entry, const QString& word, QWidget* parent)
    : QAbstractButton(parent), entry_(entry)
{
    setObjectName(QStringLiteral("matchWordChip"));
    setText(word);
    setAccessibleName(word);
    // Tab reaches the chip; a mouse click does not take the focus away from where it was.
    setFocusPolicy(Qt::TabFocus);
    setProperty(AppTheme::kFocusRingRadiusProperty, kHeight / 2);
    setCursor(Qt::OpenHandCursor);
    QFont bold = font();
    bold.setPixelSize(15);
    bold.setWeight(QFont::Medium);
    setFont(bold);
}

void MatchWordChip::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    update();
}

std::optional<int> MatchWordChip::entryFrom(const QMimeData* data)
{
    if (!data || !data->hasFormat(kMimeType))
        return std::nullopt;
    bool ok = false;
    const int entry = data->data(kMimeType).toInt(&ok);
    // Data that is not a whole number gives no entry rather than 0: "3" gives 3, "3a" gives none.
    return ok ? std::optional<int>(entry) : std::nullopt;
}

QMimeData* MatchWordChip::mimeDataFor(int entry)
{
    auto* data = new QMimeData;
    data->setData(kMimeType, QByteArray::number(entry));
    return data;
}

QSize MatchWordChip::sizeHint() const
{
    if (beingDragged_)
        return kPlaceholderSize;
    // Text 50 px wide gives 86 × 40, and the 40 px floor keeps a one-letter chip as wide as it is
    // high.
    return {qMax(kHeight, fontMetrics().horizontalAdvance(text()) + 2 * kHorizontalPadding), kHeight};
}

void MatchWordChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (beingDragged_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(placeholderColour());
        painter.drawRoundedRect(area, 8, 8);
        return;
    }
    paintChip(painter, area);
}

void MatchWordChip::paintChip(QPainter& painter, const QRectF& rect) const
{
    const qreal radius = rect.height() / 2;
    // The radius is half the height, which gives pill ends; a selected chip gets a 3 px outline
    // and the darker fill.
    painter.setPen(selected_ ? QPen(selectionColour(), 3) : Qt::NoPen);
    painter.setBrush(isEnabled() ? (selected_ ? AppTheme::kPrimaryDark : activeColour()) : greyColour());
    painter.drawRoundedRect(rect.adjusted(1, 1, -1, -1), radius, radius);
    painter.setPen(isEnabled() ? QColor(Qt::white) : greyTextColour());
    painter.setFont(font());
    painter.drawText(rect, Qt::AlignCenter, text());
}

void MatchWordChip::mousePressEvent(QMouseEvent* event)
{
    // Only a left press moves the drag origin, while the base class still handles every press so
    // clicks keep working.
    if (event->button() == Qt::LeftButton)
        pressPosition_ = event->position().toPoint();
    QAbstractButton::mousePressEvent(event);
}

void MatchWordChip::mouseMoveEvent(QMouseEvent* event)
{
    const bool farEnough =
        (event->position().toPoint() - pressPosition_).manhattanLength() >= QApplication::startDragDistance();
    if (isEnabled() && isDown() && (event->buttons() & Qt::LeftButton) && farEnough) {
        startDrag();
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}

// Runs the drag to its end (QDrag::exec has its own event loop); the chip may be gone after it
// if the screen was closed meanwhile.
void MatchWordChip::startDrag()
{
    // The button is released before the drag so no click follows it.
    setDown(false);
    auto* drag = new QDrag(this);
    drag->setMimeData(mimeDataFor(entry_));
    drag->setPixmap(raisedPixmap());
    // The pixmap has kShadowMargin of padding on each side, so the hot spot shifts by the same
    // amount to keep the grab point under the pointer.
    drag->setHotSpot(pressPosition_ + QPoint(kShadowMargin, kShadowMargin));

    QPointer<MatchWordChip> self(this);
    beingDragged_ = true;
    // updateGeometry makes the bank layout ask sizeHint again, which now returns the placeholder
    // size.
    updateGeometry();
    update();
    Q_EMIT dragStarted();
    if (dragRunner())
        dragRunner()(*drag);
    else
        drag->exec(Qt::MoveAction);
    // The QPointer is null if the chip was deleted during the drag, and then nothing more may
    // touch it.
    if (!self)
        return;
    beingDragged_ = false;
    updateGeometry();
    update();
    Q_EMIT dragFinished();
}

// The chip as it looks in the bank, lifted off the page by a soft shadow.
QPixmap MatchWordChip::raisedPixmap() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize size = this->size() + QSize(2 * kShadowMargin, 2 * kShadowMargin);
    // The pixmap is allocated in device pixels and tagged with the ratio, so painting below stays
    // in widget units and still comes out sharp.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF chip(QPointF(kShadowMargin, kShadowMargin), QSizeF(this->size()));
    painter.setPen(Qt::NoPen);
    for (int layer = kShadowMargin; layer > 0; --layer) {
        painter.setBrush(QColor(0, 0, 0, 10));
        // Layer 6 reaches 4 px sideways, 2 px up and 6 px down, while layer 1 shows only 1 px
        // below the chip. The stacked 10-alpha layers darken most under the chip.
        const QRectF shadow = chip.adjusted(-layer + 2, -layer + 4, layer - 2, layer);
        painter.drawRoundedRect(shadow, shadow.height() / 2, shadow.height() / 2);
    }
    // The same 1 px inset as paintEvent makes the dragged copy match the chip in the bank.
    paintChip(painter, chip.adjusted(1, 1, -1, -1));
    return pixmap;
}
