/*
 * Lays out and drives one question of a typed-answer exercise. setUpQuestion builds a card, a
 * labelled answer field and check and next buttons on a fresh question page. refresh sets their
 * visibility, focus and enabled state from the question loop's state, and check hands the trimmed
 * answer to the loop. Subclasses supply the shown and spoken question text, the mistake text and
 * whether the field stays in view during a reveal. Every edit of the field calls refresh, so the
 * check button's state follows what is typed.
 */
#include "screens/typed_answer_exercise_screen.h"

#include "models/accepted_answers.h"
#include "models/question.h"
#include "widgets/question_card.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void TypedAnswerExerciseScreen::setUpQuestion(int index)
{
    const Question& question = loop().exercise().questions.at(index);
    QVBoxLayout* column = startQuestionPage(16);
    QWidget* page = questionPage();

    // Comparing with true treats anything other than a set true as no speaker icon.
    card_ = new QuestionCard(loop().exercise().title, loop().exercise().showSpeakerIcon == true, page);
    card_->showQuestion(question, shownQuestionText(question));
    connect(card_, &QuestionCard::speakRequested, this,
            [this] { speak(QuestionLoop::speakable(spokenQuestion(loop().currentQuestion()))); });
    column->addWidget(card_);

    answerLabel_ = new QLabel(uiString("your_answer_label"), page);
    answerLabel_->setObjectName(QStringLiteral("answerLabel"));
    answerLabel_->setProperty("secondary", true);
    answerField_ = new QLineEdit(page);
    answerField_->setObjectName(QStringLiteral("answerField"));
    // The field has no text of its own, so it takes the label's text as its accessible name.
    answerField_->setAccessibleName(answerLabel_->text());
    answerField_->setAlignment(Qt::AlignCenter);
    answerField_->setMinimumHeight(44);
    answerField_->setStyleSheet(QStringLiteral("font-size: 18px; padding: 4px 8px;"));
    // No completion or correction: what the learner types is what is judged.
    answerField_->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    // Linking the label to the field lets a mnemonic in the label text move focus to the field.
    answerLabel_->setBuddy(answerField_);
    column->addWidget(answerLabel_);
    column->addWidget(answerField_);

    checkButton_ = makeCheckButton("check_button", QStringLiteral("check"), page);
    nextButton_ = makeNextButton(page);
    connect(checkButton_, &QPushButton::clicked, this, &TypedAnswerExerciseScreen::check);
    connect(answerField_, &QLineEdit::textChanged, this, &TypedAnswerExerciseScreen::refresh);
    column->addWidget(checkButton_, 0, Qt::AlignHCenter);
    column->addWidget(nextButton_, 0, Qt::AlignHCenter);
    focusWhenShown(answerField_);
}

void TypedAnswerExerciseScreen::refresh()
{
    // Without a question page the widgets below have not been created yet.
    if (!questionPage())
        return;
    const QuestionLoop& state = loop();
    const bool unset = state.result() == QuestionLoop::Result::Unset;
    // Once a result is set, the field is locked both ways, read-only and disabled, so the judged
    // answer can no longer change.
    answerField_->setReadOnly(!unset);
    answerField_->setEnabled(unset);
    // The field is hidden only while revealing, not awaiting next, and the kind does not keep it.
    // For example, revealing with keepsAnswerFieldWhileRevealing false and not awaiting next gives
    // false.
    const bool fieldShown = !state.isRevealing() || keepsAnswerFieldWhileRevealing() || state.isAwaitingNext();
    answerLabel_->setVisible(fieldShown);
    answerField_->setVisible(fieldShown);
    setButtonShown(checkButton_, unset && !state.isAwaitingNext());
    // Enabled only for text with something besides blanks: "  " leaves check disabled, " a "
    // enables it.
    checkButton_->setEnabled(!answerField_->text().trimmed().isEmpty());
    setButtonShown(nextButton_, state.isAwaitingNext());
    // While revealing, the card gets the shown accepted answer, or an empty string when
    // AcceptedAnswers gives none. Otherwise it gets nullopt.
    card_->showCorrectAnswer(state.isRevealing()
                                 ? std::optional<QString>(AcceptedAnswers::shown(state.currentQuestion()).value_or(QString()))
                                 : std::nullopt);
    if (state.isAwaitingNext())
        nextButton_->setFocus(Qt::OtherFocusReason);
}

QString TypedAnswerExerciseScreen::autoplayText() const { return spokenQuestion(loop().currentQuestion()); }

void TypedAnswerExerciseScreen::check()
{
    const Question& question = loop().currentQuestion();
    const QString answer = answerField_->text().trimmed();
    // The same trim as in refresh, so a blank answer is never submitted.
    if (answer.isEmpty())
        return;
    // The loop receives whether the answer matches ignoring case, the kind's mistake text and the
    // spoken form of the accepted answer.
    loop().submit({AcceptedAnswers::matchesIgnoringCase(question, answer), {mistakeText(question, answer)},
                   AcceptedAnswers::spoken(question)});
}
