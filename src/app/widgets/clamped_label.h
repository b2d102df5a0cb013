#pragma once

#include <QLabel>

// A label that wraps its text over at most a given number of lines and cuts what does not fit
// with an ellipsis on the last one. text() and the accessible name keep the whole text.
class ClampedLabel : public QLabel {
    Q_OBJECT

public:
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
