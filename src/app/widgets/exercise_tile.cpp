/*
 * Paints one exercise as a rounded, coloured button: the fill comes from the exercise kind and is
 * shaded by state, the kind's icon and up to three wrapped title lines are centred together, and a
 * check mark sits in the top-right corner when the tile is marked. The height follows the width,
 * so the tile stays square.
 */
#include "widgets/exercise_tile.h"

#include "app_theme.h"
#include "utils/icon_mapper.h"
#include "widgets/wrapped_lines.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kIconSize = 40;
constexpr int kMarkSize = 22;
constexpr int kTitleLines = 3;
}  // namespace

// A tile marked DoneInExam is disabled, so it takes no clicks or focus and shows the arrow cursor.
ExerciseTile::ExerciseTile(ExerciseType type, const QString& title, Mark mark, QWidget* parent)
    : QAbstractButton(parent), type_(type), mark_(mark)
{
    setText(title);
    setAccessibleName(title);
    // Both marked states add ", done" to what screen readers hear after the kind's name.
    setAccessibleDescription(exerciseTypeName(type) + (mark == Mark::None ? QString() : QStringLiteral(", done")));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(mark == Mark::DoneInExam ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setEnabled(mark != Mark::DoneInExam);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets a layout keep the tile square through heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QColor ExerciseTile::colorOf(ExerciseType type)
{
    switch (type) {
    case ExerciseType::fill: return QColor(0x44, 0x8A, 0xFF);       // blue accent
    case ExerciseType::options: return QColor(0x4C, 0xAF, 0x50);    // green
    case ExerciseType::match: return QColor(0xFF, 0x98, 0x00);      // orange
    case ExerciseType::rearrange: return QColor(0x9C, 0x27, 0xB0);  // purple
    case ExerciseType::hearing: return QColor(0x00, 0x96, 0x88);    // teal
    }
    // Reached only for a value outside the five named kinds.
    return AppTheme::kPrimary;
}

QString ExerciseTile::iconOf(ExerciseType type)
{
    switch (type) {
    case ExerciseType::fill: return QStringLiteral("edit_note");
    case ExerciseType::options: return QStringLiteral("radio_button_checked");
    case ExerciseType::match: return QStringLiteral("link");
    case ExerciseType::rearrange: return QStringLiteral("sort");
    case ExerciseType::hearing: return QStringLiteral("hearing");
    }
    // Fallback icon for a value outside the five named kinds.
    return QStringLiteral("help_outline");
}

void ExerciseTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor background = colorOf(type_);
    // Slightly translucent, so the page shows through a little.
    background.setAlpha(230);
    // The order sets priority: an exam-done tile stays flat grey even while pressed or hovered,
    // and pressed wins over hover.
    if (mark_ == Mark::DoneInExam)
        background = QColor(0x9E, 0x9E, 0x9E, 128);
    else if (isDown())
        background = background.darker(115);
    else if (underMouse())
        background = background.lighter(108);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    // Drawn inside the fill's edge so the 3-pixel ring stays within the widget.
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::isDark() ? Qt::white : QColor(0x21, 0x21, 0x21), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
    }

    const qreal ratio = devicePixelRatioF();
    QFont font = this->font();
    font.setPointSize(10);
    font.setBold(true);
    // At most kTitleLines lines, wrapped to the width minus 8 pixels of margin on each side.
    const QStringList lines = WrappedLines::wrap(text(), font, width() - 16, kTitleLines);
    const int lineHeight = QFontMetrics(font).height();
    const int contentHeight = kIconSize + 8 + lineHeight * static_cast<int>(lines.size());
    // Icon, an 8-pixel gap and the lines are centred as one block; for a 140-pixel tile, a
    // 17-pixel line height and two lines, the block is 40 + 8 + 34 = 82 high and starts at y = 29.
    int y = (height() - contentHeight) / 2;
    // The pixmap is made at the device pixel ratio so the icon stays sharp on high-density
    // screens.
    painter.drawPixmap((width() - kIconSize) / 2, y,
                       IconMapper::uiIcon(iconOf(type_), Qt::white, kIconSize).pixmap(QSize(kIconSize, kIconSize), ratio));
    y += kIconSize + 8;
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (const QString& line : lines) {
        painter.drawText(QRect(8, y, width() - 16, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += lineHeight;
    }

    // The mark sits 8 pixels in from the top-right corner; the exam-done mark is filled and dimmed
    // to 70%.
    if (mark_ != Mark::None) {
        const QString icon = mark_ == Mark::DoneInExam ? QStringLiteral("check_circle") : QStringLiteral("check_circle_outline");
        painter.setOpacity(mark_ == Mark::DoneInExam ? 0.7 : 1.0);
        painter.drawPixmap(width() - kMarkSize - 8, 8,
                           IconMapper::uiIcon(icon, Qt::white, kMarkSize).pixmap(QSize(kMarkSize, kMarkSize), ratio));
    }
}
