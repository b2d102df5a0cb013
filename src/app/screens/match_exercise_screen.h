#pragma once

#include "screens/exercise_screen.h"
#include "services/match_board.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <optional>

class MatchDropBox;
class MatchWordChip;
class QLabel;
class QTimer;
class QWindow;

// Match: one row per left item with a drop box beside it, and a bank of the right items
// (shuffled, extra ones as distractors) whose chips are dragged onto the boxes. Tapping a filled
// box gives its word back to the bank. The check button judges all rows at once; every wrong
// row is one exam mistake. While a word is dragged near the top or bottom edge of the screen,
// the column scrolls by itself.
//
// Without a mouse: Space (or a click) on a chip selects it; Space (or a click) on a drop box
// then places the selected word there. With no chip selected, activating a filled box empties
// it. Escape drops the selection (and only without one goes back).
class MatchExerciseScreen : public ExerciseScreen {
    Q_OBJECT

public:
    static constexpr int kFrameMilliseconds = 16;

    MatchExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise, QWidget* parent = nullptr);

    const MatchBoard& board() const { return board_; }
    const QList<MatchWordChip*>& chips() const { return chips_; }
    const QList<MatchDropBox*>& dropBoxes() const { return dropBoxes_; }
    QPushButton* checkButton() const { return checkButton_; }
    QPushButton* nextButton() const { return nextButton_; }
    QLabel* reviewMessage() const { return reviewMessage_; }
    std::optional<int> selectedEntry() const { return selectedEntry_; }

    // The pointer's position on the display while a bank word is dragged; absent otherwise.
    // Set by the running drag; public so that the automatic scrolling can be driven directly.
    std::optional<QPointF> dragPosition() const { return dragPosition_; }
    void setDragPosition(const std::optional<QPointF>& position);

protected:
    void setUpQuestion(int index) override;
    void refresh() override;
    QString autoplayText() const override;
    const char* wrongAnswerKey() const override { return "feedback_incorrect_match"; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeRow(int row, QWidget* parent);
    QWidget* makeBank(QWidget* parent);
    void dropEntry(int entry, int row);
    void activateRow(int row);
    void pickEntry(int entry);
    void check();
    void onDragStarted();
    void onDragFinished();
    void scrollFrame();
    void focusNextStep(QWidget* from);

    MatchBoard board_;
    QList<MatchWordChip*> chips_;
    QList<MatchDropBox*> dropBoxes_;
    QPushButton* checkButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QLabel* reviewMessage_ = nullptr;
    std::optional<int> selectedEntry_;
    std::optional<QPointF> dragPosition_;
    QTimer* frameTimer_;
    QPointer<QWindow> watchedWindow_;
};
