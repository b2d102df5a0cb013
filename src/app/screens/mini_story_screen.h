#pragma once

#include "models/mini_story.h"
#include "widgets/chat_bubble.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class MiniStoryBubble;
class QPushButton;
class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

// Plays one mini story as a chat: its lines appear one at a time as speech bubbles, the first
// one at once and each further one with "Continue Conversation" (or Space or Enter anywhere the
// focused control does not take them). Speakers alternate sides in order of first appearance.
// Clicking a line speaks it in the language taught; a line's notes open in a dialog.
class MiniStoryScreen : public QWidget {
    Q_OBJECT

public:
    explicit MiniStoryScreen(MiniStory story, QWidget* parent = nullptr);

    // Reveals the next line and scrolls to it; does nothing once every line is shown.
    void revealNextLine();
    int revealedCount() const { return nextLineIndex_; }
    const QList<MiniStoryBubble*>& bubbles() const { return bubbles_; }
    QPushButton* continueButton() const { return continueButton_; }

    // The distinct speakers in order of first appearance; even positions speak on the left.
    static QStringList speakerOrder(const MiniStory& story);
    static ChatBubble::Side sideOf(const QString& speaker, const QStringList& order);
    // Speaks a text in the language taught.
    static void speak(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildContinueEntry();
    void addBubble(const MiniStoryLine& line);
    int bubbleWidth() const;
    void scrollToEndAfterLayout();
    void openNotes(const QString& notes, QWidget* returnFocusTo);

    MiniStory story_;
    QStringList speakerOrder_;
    int nextLineIndex_ = 0;
    QList<MiniStoryBubble*> bubbles_;
    QScrollArea* scroll_;
    QVBoxLayout* lines_;
    QWidget* continueEntry_ = nullptr;
    QPushButton* continueButton_ = nullptr;
    QVariantAnimation* scrollAnimation_;
    bool shownBefore_ = false;
};
