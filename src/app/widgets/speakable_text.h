#pragma once

#include <QAbstractButton>
#include <QColor>

// A piece of plain text that speaks when clicked: a mini story line in the language taught. It
// wraps like a label, takes the keyboard focus (Enter or Space speak it, as clicking does) and
// shows a pointing hand and a focus ring. The text is never read as markup.
class SpeakableText : public QAbstractButton {
    Q_OBJECT

public:
    SpeakableText(const QString& text, int pixelSize, const QColor& color, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect textRect(int width) const;

    QColor color_;
};
