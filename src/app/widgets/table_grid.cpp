#include "widgets/table_grid.h"

#include "app_theme.h"
#include "widgets/rich_text_view.h"

#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int kColumnGap = 24;
constexpr int kRowGap = 12;
constexpr int kSideMargin = 12;
// Blue with alpha 26 of 255: the heading row's band.
const QColor kHeadingBand(0x21, 0x96, 0xF3, 26);
} // namespace

TableGrid::TableGrid(QWidget* parent) : QWidget(parent), layout_(new QGridLayout(this))
{
    setObjectName(QStringLiteral("tableGrid"));
    layout_->setContentsMargins(kSideMargin, kRowGap / 2, kSideMargin, kRowGap / 2);
    layout_->setHorizontalSpacing(kColumnGap);
    layout_->setVerticalSpacing(kRowGap);
}

void TableGrid::addHeading(int column, RichTextView* heading)
{
    layout_->addWidget(heading, 0, column, Qt::AlignTop);
}

void TableGrid::addCell(int row, int column, RichTextView* cell)
{
    layout_->addWidget(cell, row + 1, column, Qt::AlignTop);
}

int TableGrid::rowCount() const
{
    return layout_->count() == 0 ? 0 : layout_->rowCount() - 1;
}

int TableGrid::columnCount() const
{
    return layout_->count() == 0 ? 0 : layout_->columnCount();
}

// Below its preferred width the columns would squeeze their words: it scrolls sideways instead.
QSize TableGrid::minimumSizeHint() const
{
    return sizeHint();
}

RichTextView* TableGrid::heading(int column) const
{
    QLayoutItem* item = layout_->itemAtPosition(0, column);
    return item ? static_cast<RichTextView*>(item->widget()) : nullptr;
}

RichTextView* TableGrid::cell(int row, int column) const
{
    QLayoutItem* item = layout_->itemAtPosition(row + 1, column);
    return item ? static_cast<RichTextView*>(item->widget()) : nullptr;
}

// The band and lines follow the widgets of the first column: each sits at the top of its row
// (cellRect() of a grid with height-for-width items does not tell the rows apart).
void TableGrid::paintEvent(QPaintEvent* event)
{
    if (layout_->count() == 0)
        return;
    QPainter painter(this);
    const QRect area = event->rect();
    const int halfGap = kRowGap / 2;
    const int firstRowTop = rowCount() > 0 && cell(0, 0) ? cell(0, 0)->y() : height();
    painter.fillRect(QRect(0, 0, width(), firstRowTop - halfGap), kHeadingBand);

    QColor line = AppTheme::secondaryTextColor();
    line.setAlpha(70);
    painter.setPen(line);
    for (int row = 1; row < rowCount(); ++row) {
        const RichTextView* first = cell(row, 0);
        if (!first)
            break;
        const int y = first->y() - halfGap;
        if (y < area.top())
            continue;
        if (y > area.bottom())
            break;
        painter.drawLine(0, y, width(), y);
    }
}
