#pragma once

#include <QLabel>
#include <limits>

// A label that wraps its text over at most a given number of lines and cuts what does not fit
// with an ellipsis on the last one. text() and the accessible name keep the whole text.
//
// Unlike a word-wrapped QLabel, it asks for the width of its whole text on one line, so beside
// other widgets in a row it wraps only when the row is really too narrow.
class ClampedLabel : public QLabel {
    Q_OBJECT

public:
    static constexpr int kNoLimit = std::numeric_limits<int>::max();

    ClampedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    // The lines as drawn at the current width.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width) const;

    int maxLines_;
};
