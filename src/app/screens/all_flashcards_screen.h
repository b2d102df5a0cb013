#pragma once

#include <QWidget>

class FlashcardListModel;
class FlashcardListView;

// Every flash card of every lesson of the active locale in one scrolling list, gathered once when
// the screen is first shown, in lesson order and each lesson's own order. The cards are not
// tappable; their speakable words speak in the language taught and their sound clips play.
class AllFlashcardsScreen : public QWidget {
    Q_OBJECT

public:
    explicit AllFlashcardsScreen(QWidget* parent = nullptr);

    FlashcardListModel* model() const { return model_; }
    FlashcardListView* list() const { return list_; }

    // Gathers the cards of the store's lessons into the list.
    void loadAllFlashcards();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FlashcardListModel* model_;
    FlashcardListView* list_;
    bool loaded_ = false;
};
