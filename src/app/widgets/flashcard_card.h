#pragma once

#include <QAbstractButton>
#include <QPoint>

struct Flashcard;
class RichTextView;

// One flash card as a 300 by 200 card: the face shown (front or back) in large type, centred,
// and under it the card's note when it has one (on both faces). Clicking anywhere on the card, or
// Space or Enter while it has the keyboard focus, asks to flip it; the speakable words and sound
// clips inside it work as everywhere else (click, or Tab to them and Enter or Space). Dragging
// over the card is not a click, so a swipe across it never flips it.
class FlashcardCard : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;
    static constexpr int kFacePixelSize = 28;
    static constexpr int kNoteGap = 16;

    explicit FlashcardCard(QWidget* parent = nullptr);

    void showCard(const Flashcard& card, bool backShown);
    RichTextView* faceView() const { return face_; }
    RichTextView* noteView() const { return note_; } // hidden when the card has no note

Q_SIGNALS:
    void ttsActivated(const QString& text);
    void mp3Activated(const QString& source);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RichTextView* addTextView(const QString& objectName, int pixelSize);
    bool isDrag(const QPoint& globalRelease) const;

    RichTextView* face_;
    RichTextView* note_;
    QWidget* noteGap_;
    QPoint pressGlobal_;
};
