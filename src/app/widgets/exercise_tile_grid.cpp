/*
 * Lays its tiles out by hand in a grid of square cells, two or four per row depending on the
 * width, and reports a height that follows the width so a layout can size it. Each addTile() and
 * each resize places every tile again and rebuilds the tab order in reading order.
 */
#include "widgets/exercise_tile_grid.h"

#include <QResizeEvent>

ExerciseTileGrid::ExerciseTileGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("exerciseTileGrid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag the layout would not ask heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ExerciseTileGrid::addTile(QWidget* tile)
{
    // Reparenting makes the grid own the tile; show() is needed because a child added to an
    // already shown parent stays hidden.
    tile->setParent(this);
    tiles_.append(tile);
    tile->show();
    placeTiles();
    updateGeometry();
}

int ExerciseTileGrid::tileSizeForWidth(int width) const
{
    const int columns = columnsForWidth(width);
    // Width minus the gaps between columns, split evenly: at 700 pixels, 4 columns give (700 - 48)
    // / 4 = 163; at 320, 2 columns give (320 - 16) / 2 = 152. Never below 1.
    return qMax(1, (width - kSpacing * (columns - 1)) / columns);
}

int ExerciseTileGrid::heightForWidth(int width) const
{
    if (tiles_.isEmpty())
        return 0;
    const int columns = columnsForWidth(width);
    // Rounds up, so 5 tiles in 4 columns take 2 rows; at 700 pixels that is 2 * 163 + 16 = 342.
    const int rows = (static_cast<int>(tiles_.size()) + columns - 1) / columns;
    return rows * tileSizeForWidth(width) + (rows - 1) * kSpacing;
}

QSize ExerciseTileGrid::sizeHint() const
{
    // A grid not yet laid out still reports a 320-pixel-wide hint.
    const int width = qMax(this->width(), 320);
    return {width, heightForWidth(width)};
}

void ExerciseTileGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTiles();
    // The size hint follows the width; a layout that sized the grid for an older width asks again.
    if (event->size().width() != event->oldSize().width() && height() != heightForWidth(width()))
        updateGeometry();
}

void ExerciseTileGrid::placeTiles()
{
    const int columns = columnsForWidth(width());
    const int size = tileSizeForWidth(width());
    for (int i = 0; i < tiles_.size(); ++i) {
        const int row = i / columns;
        const int column = i % columns;
        tiles_[i]->setGeometry(column * (size + kSpacing), row * (size + kSpacing), size, size);
    }
    // Keep the tab order in reading order.
    for (int i = 1; i < tiles_.size(); ++i)
        setTabOrder(tiles_[i - 1], tiles_[i]);
}
