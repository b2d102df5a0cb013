#pragma once

#include "models/flashcard.h"
#include "services/horizontal_swipe.h"

#include <QList>
#include <QWidget>

class FlashcardCard;
class QLabel;
class QToolButton;

// Studies the flash cards of one lesson, one card at a time: click the card (or Space) to flip
// it, "Previous" and "Next" (or the left and right arrow keys, or a sideways swipe) to move
// through the cards, wrapping around at either end. Every move shows the front of the new card.
class FlashcardScreen : public QWidget {
    Q_OBJECT

public:
    // `flashcards` is never empty: the lesson screen offers the screen only for lessons with cards.
    explicit FlashcardScreen(QList<Flashcard> flashcards, QWidget* parent = nullptr);

    void nextCard();
    void previousCard();
    void flipCard();
    // A swipe to the right shows the previous card, one to the left the next.
    void swiped(HorizontalSwipe::Direction direction);

    int currentIndex() const { return currentIndex_; }
    bool isBackShown() const { return backShown_; }
    FlashcardCard* card() const { return card_; }
    QString positionText() const;

    // Speaks a word of a card in the language taught.
    static void speak(const QString& word);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildNavigationRow();
    QToolButton* addArrowButton(const QString& iconName, const QString& label, const QString& objectName);
    void showCurrent();

    QList<Flashcard> flashcards_;
    int currentIndex_ = 0;
    bool backShown_ = false;
    FlashcardCard* card_;
    QLabel* position_ = nullptr;
    bool shownBefore_ = false;
};
