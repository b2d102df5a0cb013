#pragma once

#include <QAbstractButton>

// A mini story in the lesson screen's strip: a 150 by 150 card with a blue chat bubble and the
// story's title (bold, centred, at most two lines). The whole card is one button.
class MiniStoryCard : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kSize = 150;

    explicit MiniStoryCard(const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override { return {kSize, kSize}; }
    // The title as drawn, one entry a line.
    QStringList shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
};
