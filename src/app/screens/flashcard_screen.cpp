/*
 * Walks through a list of flash cards one at a time, using a FlashcardCard, a position label, and
 * previous and next arrow buttons. All state is currentIndex_ and backShown_. Flipping, the
 * buttons, the Left and Right keys, and sideways swipes on the body each change that state, then
 * call showCurrent to redraw the card and label. After the first show, focus moves to the card.
 */
#include "screens/flashcard_screen.h"

#include "app_theme.h"
#include "screens/lesson_details_screen.h"
#include "services/localization_service.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/flashcard_card.h"
#include "widgets/navigator.h"
#include "widgets/swipe_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

FlashcardScreen::FlashcardScreen(QList<Flashcard> flashcards, QWidget* parent)
    : QWidget(parent), flashcards_(std::move(flashcards)), card_(new FlashcardCard)
{
    setObjectName(QStringLiteral("flashcardScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* appBar = new AppBar(QStringLiteral("Flashcards"), this);
    appBar->showBackButton();
    connect(appBar, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("flashcardBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(card_, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    // buildNavigationRow creates position_, so it must run before showCurrent at the end of the
    // constructor.
    column->addWidget(buildNavigationRow(), 0, Qt::AlignHCenter);
    column->addStretch(1);
    layout->addWidget(body, 1);

    connect(card_, &FlashcardCard::clicked, this, &FlashcardScreen::flipCard);
    connect(card_, &FlashcardCard::ttsActivated, this, &FlashcardScreen::speak);
    // Audio activations go straight to LessonDetailsScreen::play, while spoken words pass through
    // speak so they are logged first.
    connect(card_, &FlashcardCard::mp3Activated, this, &LessonDetailsScreen::play);
    auto* swipes = new SwipeDetector(body);
    connect(swipes, &SwipeDetector::swiped, this, &FlashcardScreen::swiped);
    const auto addKey = [this](Qt::Key key, void (FlashcardScreen::*action)()) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // With this context the arrow keys act only while focus is inside this screen, not
        // anywhere in the window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    addKey(Qt::Key_Left, &FlashcardScreen::previousCard);
    addKey(Qt::Key_Right, &FlashcardScreen::nextCard);
    showCurrent();
}

QWidget* FlashcardScreen::buildNavigationRow()
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("flashcardNavigation"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    QToolButton* previous = addArrowButton(QStringLiteral("arrow_back"), QStringLiteral("Previous"),
                                           QStringLiteral("previousCardButton"));
    connect(previous, &QToolButton::clicked, this, &FlashcardScreen::previousCard);
    layout->addWidget(previous);
    position_ = new QLabel(row);
    position_->setObjectName(QStringLiteral("flashcardPosition"));
    position_->setStyleSheet(QStringLiteral("font-size: 16px;"));
    position_->setAlignment(Qt::AlignCenter);
    layout->addWidget(position_);
    QToolButton* next = addArrowButton(QStringLiteral("arrow_forward"), QStringLiteral("Next"),
                                       QStringLiteral("nextCardButton"));
    connect(next, &QToolButton::clicked, this, &FlashcardScreen::nextCard);
    layout->addWidget(next);
    return row;
}

QToolButton* FlashcardScreen::addArrowButton(const QString& iconName, const QString& label, const QString& objectName)
{
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setIcon(IconMapper::uiIcon(iconName, AppTheme::textColor(), 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(label);
    button->setAccessibleName(label);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; padding: 8px; }"
                                         "QToolButton:hover { background: rgba(128,128,128,50); }"
                                         "QToolButton:focus { background: rgba(33,150,243,60); }"));
    return button;
}

QString FlashcardScreen::positionText() const
{
    // The index is shown one-based: index 2 of 5 cards gives "3 / 5".
    return QStringLiteral("%1 / %2").arg(currentIndex_ + 1).arg(flashcards_.size());
}

void FlashcardScreen::showCurrent()
{
    // With no cards there is nothing to show, and flashcards_.at would be out of range.
    if (flashcards_.isEmpty())
        return;
    card_->showCard(flashcards_.at(currentIndex_), backShown_);
    position_->setText(positionText());
    position_->setAccessibleName(QStringLiteral("Card %1 of %2").arg(currentIndex_ + 1).arg(flashcards_.size()));
}

void FlashcardScreen::nextCard()
{
    if (flashcards_.isEmpty())
        return;
    // Wraps forward: with 5 cards, index 4 becomes (4 + 1) % 5 = 0.
    currentIndex_ = static_cast<int>((currentIndex_ + 1) % flashcards_.size());
    // Every move shows the front of the new card, whichever side of the old card was showing.
    backShown_ = false;
    showCurrent();
}

void FlashcardScreen::previousCard()
{
    if (flashcards_.isEmpty())
        return;
    const int count = static_cast<int>(flashcards_.size());
    // Adding count first keeps the left operand non-negative. From index 0 of 5 this gives (0 + 5
    // - 1) % 5 = 4, whereas (0 - 1) % 5 would be -1 in C++.
    currentIndex_ = (currentIndex_ + count - 1) % count;
    backShown_ = false;
    showCurrent();
}

void FlashcardScreen::flipCard()
{
    backShown_ = !backShown_;
    showCurrent();
}

void FlashcardScreen::swiped(HorizontalSwipe::Direction direction)
{
    // Any direction other than these two is ignored.
    if (direction == HorizontalSwipe::Direction::Rightward)
        previousCard();
    else if (direction == HorizontalSwipe::Direction::Leftward)
        nextCard();
}

void FlashcardScreen::speak(const QString& word)
{
    const QString language = LocalizationService::instance().teachingLanguage();
    // Logs the word and language before handing the word to LessonDetailsScreen::speak.
    qInfo().noquote() << QStringLiteral("Info: Speaking flash card word \"%1\" in %2").arg(word, language);
    LessonDetailsScreen::speak(word);
}

void FlashcardScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show moves focus. A later return to this screen leaves focus wherever the
    // navigator put it.
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // After the navigator has focused the screen's first control: Space flips at once.
    QTimer::singleShot(0, card_, [card = card_] { card->setFocus(Qt::OtherFocusReason); });
}
