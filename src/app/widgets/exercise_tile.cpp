#include "widgets/exercise_tile.h"

#include "app_theme.h"
#include "utils/color_contrast.h"
#include "utils/icon_mapper.h"
#include "widgets/wrapped_lines.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kIconSize = 40;
constexpr int kMarkSize = 22;
constexpr int kTitleLines = 3;
constexpr int kCornerRadius = 12;
constexpr int kFillAlpha = 230;
}  // namespace

ExerciseTile::ExerciseTile(ExerciseType type, const QString& title, Mark mark, QWidget* parent)
    : QAbstractButton(parent), type_(type), mark_(mark)
{
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(exerciseTypeName(type) + (mark == Mark::None ? QString() : QStringLiteral(", done")));
    setFocusPolicy(Qt::StrongFocus);
    setProperty(AppTheme::kFocusRingRadiusProperty, kCornerRadius);
    setCursor(mark == Mark::DoneInExam ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setEnabled(mark != Mark::DoneInExam);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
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
    return AppTheme::kPrimary;
}

QColor ExerciseTile::fillOf(ExerciseType type)
{
    QColor fill = colorOf(type);
    fill.setAlpha(kFillAlpha);
    return ColorContrast::over(fill, AppTheme::pageBackground());
}

QColor ExerciseTile::contentColorOf(ExerciseType type)
{
    return AppTheme::readableOn(fillOf(type));
}

QColor ExerciseTile::outlineOf(ExerciseType type)
{
    return ColorContrast::shadeAgainst(fillOf(type), AppTheme::pageBackground());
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
    return QStringLiteral("help_outline");
}

void ExerciseTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool done = mark_ == Mark::DoneInExam;
    QColor background = done ? ColorContrast::over(QColor(0x9E, 0x9E, 0x9E, 128), AppTheme::pageBackground())
                             : fillOf(type_);
    if (!done && isDown())
        background = background.darker(115);
    else if (!done && underMouse())
        background = background.lighter(108);
    // The kind's colour may be close to the page's (orange on white, purple on the dark page): an
    // outline in a deeper or lighter shade of it keeps the tile's edge visible.
    painter.setPen(done ? Qt::NoPen : QPen(outlineOf(type_), 1.5));
    painter.setBrush(background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kCornerRadius, kCornerRadius);

    // Title, icon and mark in white or black, whichever reads on the kind's colour.
    const QColor content = done ? AppTheme::textColor() : contentColorOf(type_);
    const qreal ratio = devicePixelRatioF();
    QFont font = this->font();
    font.setPointSize(10);
    font.setBold(true);
    const QStringList lines = WrappedLines::wrap(text(), font, width() - 16, kTitleLines);
    const int lineHeight = QFontMetrics(font).height();
    const int contentHeight = kIconSize + 8 + lineHeight * static_cast<int>(lines.size());
    int y = (height() - contentHeight) / 2;
    painter.drawPixmap((width() - kIconSize) / 2, y,
                       IconMapper::uiIcon(iconOf(type_), content, kIconSize).pixmap(QSize(kIconSize, kIconSize), ratio));
    y += kIconSize + 8;
    painter.setFont(font);
    painter.setPen(content);
    for (const QString& line : lines) {
        painter.drawText(QRect(8, y, width() - 16, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += lineHeight;
    }

    if (mark_ != Mark::None) {
        const QString icon = done ? QStringLiteral("check_circle") : QStringLiteral("check_circle_outline");
        painter.setOpacity(done ? 0.7 : 1.0);
        painter.drawPixmap(width() - kMarkSize - 8, 8,
                           IconMapper::uiIcon(icon, content, kMarkSize).pixmap(QSize(kMarkSize, kMarkSize), ratio));
    }
}
