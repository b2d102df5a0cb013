/*
 * Declares the widget that places square tiles in two or four columns, its spacing and width
 * threshold, and the height-for-width sizing that layouts query.
 */
#pragma once

#include <QList>
#include <QWidget>

// Square tiles in rows: four per row when the grid is wider than 600 pixels, otherwise two.
class ExerciseTileGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSpacing = 16;
    static constexpr int kWideThreshold = 600;

    explicit ExerciseTileGrid(QWidget* parent = nullptr);

    void addTile(QWidget* tile);
    const QList<QWidget*>& tiles() const { return tiles_; }
    // Exactly 600 pixels still gives two columns.
    static int columnsForWidth(int width) { return width > kWideThreshold ? 4 : 2; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // At 120 pixels wide there are two tiles of (120 - 16) / 2 = 52 pixels per row.
    QSize minimumSizeHint() const override { return {120, heightForWidth(120)}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTiles();
    int tileSizeForWidth(int width) const;

    QList<QWidget*> tiles_;
};
