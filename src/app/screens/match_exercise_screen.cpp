/*
 * Runs one matching question at a time. Each left item gets a row with a drop box, and the bank's
 * words become chips. The learner either drags a chip onto a box or picks a chip and then
 * activates a box. A MatchBoard rebuilt for each question holds the placements, and refresh()
 * copies its state and the question loop's phase into every chip, box and button. During a chip
 * drag, a window event filter tracks the pointer and a frame timer scrolls the page by the step
 * DragAutoScroll gives for the pointer's height.
 */
#include "screens/match_exercise_screen.h"

#include "app_theme.h"
#include "models/question.h"
#include "services/drag_auto_scroll.h"
#include "widgets/flow_layout.h"
#include "widgets/match_drop_box.h"
#include "widgets/match_word_chip.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

MatchExerciseScreen::MatchExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise,
                                         QWidget* parent)
    : ExerciseScreen(std::move(lesson), exercise, QuestionLoop::ScoreReset::UnlessExam, parent),
      frameTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("matchExerciseScreen"));
    frameTimer_->setInterval(kFrameMilliseconds);
    connect(frameTimer_, &QTimer::timeout, this, &MatchExerciseScreen::scrollFrame);
}

void MatchExerciseScreen::setUpQuestion(int index)
{
    // The board, the selection and the widget lists are reset before building, because makeRow()
    // and makeBank() append to dropBoxes_ and chips_, whose indexes must equal row and entry
    // numbers.
    board_ = MatchBoard::forQuestion(loop().exercise().questions.at(index));
    selectedEntry_.reset();
    chips_.clear();
    dropBoxes_.clear();

    QVBoxLayout* column = startQuestionPage(12);
    QWidget* page = questionPage();
    for (int row = 0; row < board_.rowCount(); ++row)
        column->addWidget(makeRow(row, page));

    auto* heading = new QLabel(uiString("available_words_title"), page);
    heading->setObjectName(QStringLiteral("availableWordsTitle"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    column->addSpacing(8);
    column->addWidget(heading);
    column->addWidget(makeBank(page));

    reviewMessage_ = new QLabel(page);
    reviewMessage_->setObjectName(QStringLiteral("reviewMessage"));
    reviewMessage_->setWordWrap(true);
    reviewMessage_->setAlignment(Qt::AlignCenter);
    reviewMessage_->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 16px;")
                                      .arg(AppTheme::colors().successText.name()));
    column->addWidget(reviewMessage_);

    checkButton_ = makeCheckButton("check_answer_button", QStringLiteral("done_all"), page);
    connect(checkButton_, &QPushButton::clicked, this, &MatchExerciseScreen::check);
    nextButton_ = makeNextButton(page);
    column->addWidget(checkButton_, 0, Qt::AlignHCenter);
    column->addWidget(nextButton_, 0, Qt::AlignHCenter);

    // Focus starts on the first chip, or on the check button when the bank is empty.
    if (!chips_.isEmpty())
        focusWhenShown(chips_.first());
    else
        focusWhenShown(checkButton_);
}

// The left item in bold on a card, and its drop box to the right.
QWidget* MatchExerciseScreen::makeRow(int row, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("matchRow"));
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* card = new QFrame(holder);
    card->setProperty("card", true);
    card->setMinimumHeight(48);
    auto* cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(16, 8, 16, 8);
    auto* item = new QLabel(board_.leftItem(row), card);
    item->setObjectName(QStringLiteral("leftItem"));
    item->setWordWrap(true);
    item->setTextFormat(Qt::PlainText);
    item->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    cardLayout->addWidget(item);
    layout->addWidget(card, 1);

    // The box gets the left item's text as well as the placeholder; drops and clicks are forwarded
    // with the row number captured.
    auto* box = new MatchDropBox(board_.leftItem(row), uiString("drag_item_here_label"), holder);
    connect(box, &MatchDropBox::entryDropped, this, [this, row](int entry) { dropEntry(entry, row); });
    connect(box, &MatchDropBox::clicked, this, [this, row] { activateRow(row); });
    layout->addWidget(box, 0, Qt::AlignVCenter);
    dropBoxes_.append(box);
    return holder;
}

// One chip per bank entry, in bank order, in centred wrapping rows.
QWidget* MatchExerciseScreen::makeBank(QWidget* parent)
{
    auto* bank = new QWidget(parent);
    bank->setObjectName(QStringLiteral("wordBank"));
    auto* flow = new FlowLayout(bank, 8);
    flow->setCentred(true);
    for (int entry = 0; entry < board_.bank().size(); ++entry) {
        // The chip keeps its entry index, which refresh() reads back through entry() and which
        // pickEntry() uses to find the chip in chips_.
        auto* chip = new MatchWordChip(entry, board_.bankWord(entry), bank);
        connect(chip, &MatchWordChip::clicked, this, [this, entry] { pickEntry(entry); });
        connect(chip, &MatchWordChip::dragStarted, this, &MatchExerciseScreen::onDragStarted);
        connect(chip, &MatchWordChip::dragFinished, this, &MatchExerciseScreen::onDragFinished);
        flow->addWidget(chip);
        chips_.append(chip);
    }
    return bank;
}

void MatchExerciseScreen::refresh()
{
    if (!questionPage())
        return;
    const QuestionLoop& state = loop();
    const bool answering = state.isAnswering();
    // A selection is dropped once answering ends or the board no longer lets its entry be dragged,
    // so no disabled chip stays highlighted.
    if (selectedEntry_ && !(answering && board_.canDrag(*selectedEntry_)))
        selectedEntry_.reset();
    for (MatchWordChip* chip : std::as_const(chips_)) {
        // Chips are enabled only while answering and only for entries the board can still drag; a
        // chip shows as selected when the optional equals its entry.
        chip->setEnabled(answering && board_.canDrag(chip->entry()));
        chip->setSelected(selectedEntry_ == chip->entry());
    }
    for (int row = 0; row < dropBoxes_.size(); ++row) {
        MatchDropBox* box = dropBoxes_.at(row);
        box->setWord(board_.placedWord(row));
        box->setUnderlined(!state.isAwaitingNext());
        box->setEnabled(answering);
        if (!state.isRevealing())
            box->setVerdict(MatchDropBox::Verdict::None);
        else
            box->setVerdict(board_.isRowRight(row) ? MatchDropBox::Verdict::Right
                                                   : MatchDropBox::Verdict::Wrong);
    }
    // Written only while shown: hidden labels stay in the accessibility tree.
    reviewMessage_->setText(state.isRevealing() ? uiString("review_correct_matches_message") : QString());
    reviewMessage_->setVisible(state.isRevealing());
    // The check button shows while no result is set and the loop is not waiting for Next, and it
    // can be pressed only once the board allows checking.
    setButtonShown(checkButton_, state.result() == QuestionLoop::Result::Unset && !state.isAwaitingNext());
    checkButton_->setEnabled(answering && board_.canCheck());
    setButtonShown(nextButton_, state.isAwaitingNext());
    if (state.isAwaitingNext())
        nextButton_->setFocus(Qt::OtherFocusReason);
}

QString MatchExerciseScreen::autoplayText() const
{
    return loop().currentQuestion().question;
}

void MatchExerciseScreen::dropEntry(int entry, int row)
{
    // A drop outside the answering phase, or one the board rejects, changes nothing, not even the
    // selection.
    if (!loop().isAnswering() || !board_.place(entry, row))
        return;
    selectedEntry_.reset();
    refresh();
}

// A tap or Space on a drop box: puts the selected word there, or else empties the box.
void MatchExerciseScreen::activateRow(int row)
{
    if (!loop().isAnswering())
        return;
    QWidget* box = dropBoxes_.value(row);
    // Read before the drop: focus moves on only when the box was activated from the keyboard, so
    // pointer taps leave focus alone.
    const bool fromKeyboard = box && box->hasFocus();
    if (selectedEntry_) {
        dropEntry(*selectedEntry_, row);
        if (fromKeyboard)
            focusNextStep(box);
        return;
    }
    // With no selection, the activation empties the row, and refresh runs only if something was
    // removed.
    if (board_.remove(row))
        refresh();
}

// A tap or Space on a chip selects its word for the next drop box activated (again: deselects).
void MatchExerciseScreen::pickEntry(int entry)
{
    if (!loop().isAnswering() || !board_.canDrag(entry))
        return;
    // Toggles: with entry 2 selected, picking 2 clears the selection, while picking 3 selects 3.
    selectedEntry_ = selectedEntry_ == entry ? std::nullopt : std::optional<int>(entry);
    refresh();
    QWidget* chip = chips_.value(entry);
    if (selectedEntry_ && chip && chip->hasFocus())
        focusNextStep(chip);
}

// Moves keyboard focus to where the learner is likely to go next: from a picked chip to the first
// empty drop box, from a filled box to the next chip that can still be placed, or to the check
// button once every row is filled.
void MatchExerciseScreen::focusNextStep(QWidget* from)
{
    QWidget* target = nullptr;
    if (qobject_cast<MatchWordChip*>(from)) {
        // From a chip: the first row with no placed word, falling back to the first box when every
        // row is filled.
        for (int row = 0; row < dropBoxes_.size() && !target; ++row) {
            if (!board_.placedWord(row))
                target = dropBoxes_.at(row);
        }
        if (!target && !dropBoxes_.isEmpty())
            target = dropBoxes_.first();
    } else {
        // From a box: the first chip that refresh() left enabled. The check button wins when the
        // board can be checked or no chip is enabled.
        for (MatchWordChip* chip : std::as_const(chips_)) {
            if (chip->isEnabled()) {
                target = chip;
                break;
            }
        }
        if (board_.canCheck() || !target)
            target = checkButton_;
    }
    if (target)
        target->setFocus(Qt::TabFocusReason);
}

// Escape normally closes the screen (the navigator's shortcut); while a word is selected it only
// drops the selection, so the key is claimed here and handled in keyPressEvent().
bool MatchExerciseScreen::event(QEvent* event)
{
    // Accepting the ShortcutOverride makes Qt deliver Escape as a key press to this widget instead
    // of firing the shortcut, but only while a word is selected.
    if (event->type() == QEvent::ShortcutOverride && selectedEntry_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return ExerciseScreen::event(event);
}

void MatchExerciseScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape with a selection only clears it; any other key, or Escape with nothing selected, goes
    // to the base class.
    if (event->key() == Qt::Key_Escape && selectedEntry_) {
        selectedEntry_.reset();
        refresh();
        return;
    }
    ExerciseScreen::keyPressEvent(event);
}

void MatchExerciseScreen::check()
{
    if (!loop().isAnswering() || !board_.canCheck())
        return;
    loop().submit({board_.isCorrect(), board_.mistakes(), board_.revealSpeech()});
}

// While a chip is dragged, every drag event the window receives tells where the pointer is,
// whichever widget is under it.
void MatchExerciseScreen::onDragStarted()
{
    // The position is cleared until the first drag event arrives, which also stops the frame
    // timer. Any filter on a window watched earlier is removed before the current window is
    // watched.
    setDragPosition(std::nullopt);
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window()->windowHandle();
    if (watchedWindow_)
        watchedWindow_->installEventFilter(this);
}

void MatchExerciseScreen::onDragFinished()
{
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_.clear();
    setDragPosition(std::nullopt);
}

bool MatchExerciseScreen::eventFilter(QObject* watched, QEvent* event)
{
    const bool dragMoved = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
    // Only drag enter and drag move events on the watched window count, and their window-local
    // position is converted to global coordinates. The event is not consumed here; the base class
    // decides.
    if (dragMoved && watched == watchedWindow_.data()) {
        const QPointF local = static_cast<QDropEvent*>(event)->position();
        setDragPosition(QPointF(watchedWindow_->mapToGlobal(local.toPoint())));
    }
    return ExerciseScreen::eventFilter(watched, event);
}

// The frame callback only has work while a drag position is known, so it runs only then.
void MatchExerciseScreen::setDragPosition(const std::optional<QPointF>& position)
{
    dragPosition_ = position;
    // The timer starts only if it is not already running, so repeated move events don't restart
    // the interval.
    if (position && !frameTimer_->isActive())
        frameTimer_->start();
    else if (!position)
        frameTimer_->stop();
}

void MatchExerciseScreen::scrollFrame()
{
    if (!dragPosition_ || !scrollArea()->widget())
        return;
    // y is the pointer's height relative to this screen's top; a zero step means no scrolling at
    // that position.
    const double y = dragPosition_->y() - mapToGlobal(QPoint(0, 0)).y();
    const double step = DragAutoScroll::step(y, height());
    if (step == 0.0)
        return;
    QScrollBar* bar = scrollArea()->verticalScrollBar();
    // The new offset comes from nextOffset() given the bar's range, and the bar is written only
    // when the offset changes.
    const int offset = DragAutoScroll::nextOffset(bar->value(), step, bar->minimum(), bar->maximum());
    if (offset != bar->value())
        bar->setValue(offset);
}
