#pragma once

#include "services/question_loop.h"

#include <QWidget>
#include <memory>

struct Exercise;
struct Lesson;
class AppBar;
class FeedbackBanner;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// What the five exercise screens share: the title bar with the exam clock, the feedback banner,
// the scrolling body, the next-question and check buttons, the empty state, closing after the
// last question, and the question loop that judges and records. Each kind lays out its question
// in setUpQuestion() and updates what depends on the loop's state in refresh().
class ExerciseScreen : public QWidget {
    Q_OBJECT

public:
    ~ExerciseScreen() override;

    QuestionLoop& loop() { return *loop_; }
    const QuestionLoop& loop() const { return *loop_; }
    AppBar* appBar() const { return appBar_; }
    FeedbackBanner* banner() const { return banner_; }
    const std::shared_ptr<Lesson>& lesson() const { return lesson_; }

    // Speaks a text in the language taught.
    static void speak(const QString& text);
    static QString uiString(const char* key);

protected:
    ExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise, QuestionLoop::ScoreReset reset,
                   QWidget* parent);

    // Builds the kind's state and widgets for the question at `index` of the exercise.
    virtual void setUpQuestion(int index) = 0;
    // Brings enabled states, reveal lines and buttons in line with the loop's state.
    virtual void refresh() = 0;
    // What autoplay speaks for the current question ("_" is made a space by the loop).
    virtual QString autoplayText() const = 0;
    // The interface text of the red banner.
    virtual const char* wrongAnswerKey() const = 0;

    // The scrolling column under the banner, for the kind's widgets.
    QVBoxLayout* body() const { return body_; }
    // Replaces the previous question's widgets with an empty page in the body and returns the
    // page's column. The old page goes later: the button that moved the loop on lives on it and
    // is still in its click handler.
    QVBoxLayout* startQuestionPage(int spacing);
    // The page of the question shown; null before the first one.
    QWidget* questionPage() const { return page_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // Gives the keyboard focus to the first control of a new question once the navigator has
    // placed its own focus on a newly shown screen.
    static void focusWhenShown(QWidget* control);
    // The next-question button, shown by the kind while the loop awaits it.
    QPushButton* makeNextButton(QWidget* parent);
    // A check button with the given label key and icon; `onClicked` judges the answer.
    QPushButton* makeCheckButton(const char* labelKey, const QString& iconName, QWidget* parent);
    // Shows or hides a button made by the two functions above. Qt keeps hidden widgets in the
    // accessibility tree, so a hidden button also drops its label, leaving nothing to read.
    static void setButtonShown(QPushButton* button, bool shown);

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    void onLoopChanged();
    void closeScreen();
    void showEmptyState();

    std::shared_ptr<Lesson> lesson_;
    QuestionLoop* loop_;
    AppBar* appBar_;
    FeedbackBanner* banner_;
    QScrollArea* scroll_;
    QVBoxLayout* body_;
    QWidget* page_ = nullptr;
    bool started_ = false;
};
