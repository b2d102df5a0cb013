#pragma once

#include "widgets/chat_bubble.h"

#include <QWidget>

struct MiniStoryLine;
class QToolButton;
class SpeakableText;

// One line of a mini story as a chat bubble: on the left in light grey with the speaker's name,
// on the right in blue without it; then the line itself (click it, or Enter or Space on it, to
// hear it), a notes button when the line has notes, and the translation in italics.
class MiniStoryBubble : public QWidget {
    Q_OBJECT

public:
    static inline const QColor kLeftFill = QColor(0xE0, 0xE0, 0xE0);
    static inline const QColor kRightFill = QColor(0x21, 0x96, 0xF3);

    MiniStoryBubble(const MiniStoryLine& line, ChatBubble::Side side, QWidget* parent = nullptr);

    // Sizes the bubble for a width: its height follows from its content. The size is fixed from
    // then on, so a story of hundreds of lines is not measured again line by line each time
    // another line is added; only a new width measures again.
    void setBubbleWidth(int width);
    bool hasHeightForWidth() const override { return false; }

    ChatBubble::Side side() const { return bubble_.side(); }
    SpeakableText* lineText() const { return lineText_; }
    QToolButton* notesButton() const { return notesButton_; } // null without notes

Q_SIGNALS:
    void speakRequested(const QString& text);
    void notesRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChatBubble bubble_;
    SpeakableText* lineText_;
    QToolButton* notesButton_ = nullptr;
};
