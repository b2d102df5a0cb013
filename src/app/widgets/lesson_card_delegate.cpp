/*
 * Paints lesson cards for an item view straight from LessonListModel roles, without child widgets.
 * layOut fetches a Layout from the cache or builds one: rectangles and pre-wrapped texts for a row
 * at a given width. contentHeight and paintContent both go through it, so the height reported for
 * a row and the drawing use the same geometry. makeLayout sizes the trailing part first, because
 * its width decides how wide the texts may wrap. paintContent then translates to the content's
 * corner and draws each piece in its stored rectangle.
 */
#include "widgets/lesson_card_delegate.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/lesson_list_model.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <QWidget>
#include <algorithm>

namespace {
const QColor kExamOrange(0xF5, 0x7C, 0x00);
const QColor kAmber(0xFF, 0xC1, 0x07);
const QColor kComplete(0x4C, 0xAF, 0x50);
constexpr int kIconSize = 40;
constexpr int kLockSize = 24;
constexpr int kSpacing = 16;  // between icon, texts and the trailing part
constexpr int kLineSpacing = 4;
constexpr int kBarHeight = 6;
constexpr int kChipGap = 8;
constexpr int kChipHorizontalPadding = 10;
constexpr int kChipVerticalPadding = 3;
constexpr int kTitlePixelSize = 16;
// Cards a cache keeps laid out: every lesson of a large set at two widths.
constexpr int kCachedLayouts = 5000;
// A height tall enough that boundingRect never cuts the wrapped text short.
constexpr int kUnbounded = 1 << 20;

QFont boldFont(const QFont& base, int pixelSize = 0)
{
    QFont font = base;
    font.setBold(true);
    // A pixel size of 0 keeps the base size; the chip text uses this bold font at its normal size.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

// A plain text broken into lines of at most `width` pixels; it is laid out when first drawn, so
// the rows that are never scrolled to cost no layout.
QStaticText wrappedText(const QString& text, int width)
{
    QStaticText wrapped(text);
    wrapped.setTextFormat(Qt::PlainText);
    wrapped.setTextWidth(width);
    wrapped.setPerformanceHint(QStaticText::AggressiveCaching);
    return wrapped;
}

// The height of `text` wrapped at `width`. Most names and descriptions fit on one line, which a
// measure of their advance tells without laying them out; every row's height is needed as soon as
// the lessons are in.
int wrappedHeight(const QString& text, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    // Fast path: a 150-pixel title at width 300 returns one line height. A newline forces the full
    // measure, because the advance does not see line breaks.
    if (metrics.horizontalAdvance(text) <= width && !text.contains(QLatin1Char('\n')))
        return metrics.height();
    return metrics.boundingRect(QRect(0, 0, width, kUnbounded), Qt::TextWordWrap, text).height();
}

QString chipText(const QModelIndex& index)
{
    const int xp = index.data(LessonListModel::XpRole).toInt();
    // An empty result means no chip, both in makeLayout and in paintTrailing.
    return xp > 0 ? QStringLiteral("XP: %1").arg(xp) : QString();
}

qreal pixelRatio(const QStyleOptionViewItem& option)
{
    // Without a widget, pixmaps are made at ratio 1.
    return option.widget ? option.widget->devicePixelRatioF() : 1.0;
}
}  // namespace

// Where everything of a card goes, relative to the top left of its content, with its texts
// laid out.
struct LessonCardDelegate::Layout {
    QFont titleFont;
    QStaticText titleText;
    QStaticText descriptionText;
    QRect icon;
    QRect title;
    QRect description;
    QRect bar;
    QRect trailing;
    int height = 0;
};

LessonCardDelegate::LessonCardDelegate(QObject* parent) : CardItemDelegate(parent), layouts_(kCachedLayouts) {}

LessonCardDelegate::~LessonCardDelegate() = default;

const LessonCardDelegate::Layout& LessonCardDelegate::layOut(const QStyleOptionViewItem& option,
                                                             const QModelIndex& index, int width) const
{
    // The key joins the width, the font key, the name, the description, the score text, the chip
    // text and the lock state, with a control character between them so the fields cannot run
    // together. Progress and the exam flag are left out because they change only colours, not
    // geometry.
    const QString key = QStringLiteral("%1\x1f%2\x1f%3\x1f%4\x1f%5\x1f%6\x1f%7")
                            .arg(width)
                            .arg(option.font.key(), index.data(Qt::DisplayRole).toString(),
                                 index.data(LessonListModel::DescriptionRole).toString(),
                                 index.data(LessonListModel::ScoreTextRole).toString(), chipText(index))
                            .arg(index.data(LessonListModel::LockedRole).toBool());
    // A hit returns the stored layout without measuring anything.
    if (const Layout* known = layouts_.object(key))
        return *known;
    Layout* made = makeLayout(option, index, width);
    // The cache owns the new layout from here on and deletes it when the entry is evicted.
    layouts_.insert(key, made);
    return *made;
}

LessonCardDelegate::Layout* LessonCardDelegate::makeLayout(const QStyleOptionViewItem& option,
                                                           const QModelIndex& index, int width)
{
    auto* made = new Layout;
    Layout& layout = *made;
    layout.titleFont = boldFont(option.font, kTitlePixelSize);
    const QFontMetrics body(option.font);

    // A locked row reserves just the 24x24 lock. Otherwise the trailing part is the score's width
    // plus, with a chip, 8 + chip text + 20. A 60-pixel score and a 40-pixel chip text give 128.
    QSize trailing(kLockSize, kLockSize);
    if (!index.data(LessonListModel::LockedRole).toBool()) {
        trailing = QSize(body.horizontalAdvance(index.data(LessonListModel::ScoreTextRole).toString()), body.height());
        const QString chip = chipText(index);
        if (!chip.isEmpty()) {
            const QFontMetrics chipMetrics(boldFont(option.font));
            trailing.rwidth() += kChipGap + chipMetrics.horizontalAdvance(chip) + 2 * kChipHorizontalPadding;
            trailing.setHeight(std::max(trailing.height(), chipMetrics.height() + 2 * kChipVerticalPadding));
        }
    }

    const int left = kIconSize + kSpacing;
    // Icon, gap, text, gap and trailing share the width: a width of 400 with trailing 128 leaves
    // 400 - 56 - 16 - 128 = 200. The floor of 1 keeps the wrap width positive in a very narrow
    // row.
    const int textWidth = std::max(1, width - left - kSpacing - trailing.width());
    int y = 0;
    const QString title = index.data(Qt::DisplayRole).toString();
    layout.titleText = wrappedText(title, textWidth);
    layout.title = QRect(left, y, textWidth, wrappedHeight(title, layout.titleFont, textWidth));
    // QRect::bottom() is top + height - 1, so adding 1 gives the first free row below.
    y = layout.title.bottom() + 1;
    const QString description = index.data(LessonListModel::DescriptionRole).toString();
    if (!description.isEmpty()) {
        layout.descriptionText = wrappedText(description, textWidth);
        layout.description = QRect(left, y + kLineSpacing, textWidth, wrappedHeight(description, option.font, textWidth));
        y = layout.description.bottom() + 1;
    }
    // The bar sits kLineSpacing below the last text, whether that is the title or the description.
    layout.bar = QRect(left, y + kLineSpacing, textWidth, kBarHeight);
    const int textHeight = layout.bar.bottom() + 1;

    // The row is as tall as the tallest of icon, text column and trailing, and the other two are
    // centred. A 51-pixel text column puts the icon at (51 - 40) / 2 = 5.
    layout.height = std::max({kIconSize, textHeight, trailing.height()});
    const int textTop = (layout.height - textHeight) / 2;
    layout.title.translate(0, textTop);
    // When there is no description the rectangle is the default null one; it keeps a width and
    // height of 0 after the move, so paintContent's isNull check still skips it.
    layout.description.translate(0, textTop);
    layout.bar.translate(0, textTop);
    layout.icon = QRect(0, (layout.height - kIconSize) / 2, kIconSize, kIconSize);
    // The trailing part is pinned to the right edge of the content.
    layout.trailing = QRect(QPoint(width - trailing.width(), (layout.height - trailing.height()) / 2), trailing);
    return made;
}

int LessonCardDelegate::contentHeight(const QStyleOptionViewItem& option, const QModelIndex& index, int width) const
{
    return layOut(option, index, width).height;
}

void LessonCardDelegate::paintContent(QPainter* painter, const QRect& content, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    // The cache key uses the content width, so the geometry matches what contentHeight reported at
    // the same width.
    const Layout& layout = layOut(option, index, content.width());
    // The card may be taller than its content when the view has not laid it out anew yet.
    painter->translate(content.left(), content.top() + std::max(0, (content.height() - layout.height) / 2));
    const bool enabled = isEnabledRow(option);
    const QColor text = enabled ? AppTheme::textColor() : AppTheme::secondaryTextColor();

    QColor iconColor = index.data(LessonListModel::ExamRole).toBool() ? kExamOrange : AppTheme::kPrimary;
    // A disabled row is grey whether or not it is an exam.
    if (!enabled)
        iconColor = AppTheme::secondaryTextColor();
    painter->drawPixmap(layout.icon, IconMapper::getPixmap(index.data(LessonListModel::IconNameRole).toString(),
                                                           iconColor, kIconSize, pixelRatio(option)));

    painter->setPen(text);
    painter->setFont(layout.titleFont);
    painter->drawStaticText(layout.title.topLeft(), layout.titleText);
    // The rectangle is null only for a lesson without a description.
    if (!layout.description.isNull()) {
        painter->setPen(AppTheme::secondaryTextColor());
        painter->setFont(option.font);
        painter->drawStaticText(layout.description.topLeft(), layout.descriptionText);
    }
    paintProgress(painter, layout.bar, index.data(LessonListModel::ProgressRole).toDouble());
    paintTrailing(painter, layout.trailing, option, index);
}

void LessonCardDelegate::paintProgress(QPainter* painter, const QRect& bar, double fraction)
{
    // Clamping keeps the fill inside the track; a fraction of 0 or less draws only the track.
    fraction = std::clamp(fraction, 0.0, 1.0);
    const qreal radius = bar.height() / 2.0;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppTheme::isDark() ? QColor(0x55, 0x55, 0x55) : QColor(0xBB, 0xDE, 0xFB));
    painter->drawRoundedRect(bar, radius, radius);
    if (fraction <= 0)
        return;
    QRectF filled(bar);
    // Example: a 200-pixel bar at 0.35 fills 70 pixels, with ends rounded at half the 6-pixel
    // height.
    filled.setWidth(bar.width() * fraction);
    painter->setBrush(fraction > 0.99 ? kComplete : AppTheme::kPrimary);
    painter->drawRoundedRect(filled, radius, radius);
}

void LessonCardDelegate::paintTrailing(QPainter* painter, const QRect& area, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    if (index.data(LessonListModel::LockedRole).toBool()) {
        painter->drawPixmap(area, IconMapper::getPixmap(QStringLiteral("lock"), AppTheme::secondaryTextColor(),
                                                        kLockSize, pixelRatio(option)));
        return;
    }
    const QString score = index.data(LessonListModel::ScoreTextRole).toString();
    const QFontMetrics body(option.font);
    // The score is measured with the same font makeLayout used, so the chip starts exactly where
    // room was reserved for it.
    const int scoreWidth = body.horizontalAdvance(score);
    painter->setPen(AppTheme::textColor());
    painter->setFont(option.font);
    painter->drawText(QRect(area.left(), area.top(), scoreWidth, area.height()), Qt::AlignLeft | Qt::AlignVCenter, score);

    const QString chip = chipText(index);
    if (chip.isEmpty())
        return;
    // The chip takes the rest of the area, which makeLayout sized as chip text plus padding, so
    // the centred text gets 10 pixels on each side.
    const QRect chipRect(area.left() + scoreWidth + kChipGap, area.top(), area.width() - scoreWidth - kChipGap,
                         area.height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(kAmber);
    // The radius is capped at 12 and at half the height, which makes a short chip pill-shaped.
    const qreal radius = std::min(12.0, chipRect.height() / 2.0);
    painter->drawRoundedRect(chipRect, radius, radius);
    painter->setPen(QColor(0x21, 0x21, 0x21));
    painter->setFont(boldFont(option.font));
    painter->drawText(chipRect, Qt::AlignCenter, chip);
}
