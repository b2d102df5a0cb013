/*
 * Shows every flash card of the loaded lessons in a FlashcardListView. The cards are collected on
 * the first show and handed to the model in one call. Speak and play requests from the list go
 * straight to the static handlers of the flash card and lesson details screens.
 */
#include "screens/all_flashcards_screen.h"

#include "models/lesson.h"
#include "screens/flashcard_screen.h"
#include "screens/lesson_details_screen.h"
#include "services/localization_service.h"
#include "widgets/app_bar.h"
#include "widgets/flashcard_list_model.h"
#include "widgets/flashcard_list_view.h"
#include "widgets/navigator.h"

#include <QVBoxLayout>

AllFlashcardsScreen::AllFlashcardsScreen(QWidget* parent)
    : QWidget(parent), model_(new FlashcardListModel(this)), list_(new FlashcardListView(this))
{
    setObjectName(QStringLiteral("allFlashcardsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* appBar = new AppBar(QStringLiteral("All Flashcards"), this);
    appBar->showBackButton();
    connect(appBar, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar);
    list_->setModel(model_);
    // With this screen as the context object, these connections end when the screen is destroyed.
    connect(list_, &FlashcardListView::ttsActivated, this, &FlashcardScreen::speak);
    connect(list_, &FlashcardListView::mp3Activated, this, &LessonDetailsScreen::play);
    layout->addWidget(list_, 1);
}

void AllFlashcardsScreen::loadAllFlashcards()
{
    QList<Flashcard> cards;
    for (const std::shared_ptr<Lesson>& lesson : LocalizationService::instance().lessons()) {
        // Lessons without a flash card list are skipped; when no lesson has any, the list is
        // simply empty, with no message.
        if (lesson->flashCards)
            cards.append(*lesson->flashCards);
    }
    model_->setFlashcards(std::move(cards));
}

void AllFlashcardsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Gathered once: the list is not refreshed while the screen stays open.
    if (loaded_)
        return;
    loaded_ = true;
    loadAllFlashcards();
}
