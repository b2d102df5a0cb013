#include "screens/rearrange_exercise_screen.h"

#include "app_theme.h"
#include "models/question.h"
#include "widgets/flow_layout.h"
#include "widgets/word_pill_button.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kSentenceAreaMinimumHeight = 120;
constexpr int kSentenceGap = 6;
constexpr int kBankGap = 8;

QLabel* centredLabel(const QString& objectName, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}
}  // namespace

RearrangeExerciseScreen::RearrangeExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise,
                                                 QWidget* parent)
    : ExerciseScreen(std::move(lesson), exercise, QuestionLoop::ScoreReset::UnlessExam, parent)
{
    setObjectName(QStringLiteral("rearrangeExerciseScreen"));
}

void RearrangeExerciseScreen::setUpQuestion(int index)
{
    const Question& question = loop().exercise().questions.at(index);
    board_.emplace(question);
    sentenceButtons_.clear();
    bankButtons_.clear();

    QVBoxLayout* column = startQuestionPage(16);
    QWidget* page = questionPage();

    questionLabel_ = centredLabel(QStringLiteral("rearrangeQuestion"), QStringLiteral("font-size: 22px; font-style: italic;"),
                                  page);
    questionLabel_->setText(question.question);
    questionLabel_->setAccessibleName(question.question);
    questionLabel_->setVisible(!question.question.isEmpty());
    column->addWidget(questionLabel_);
    column->addWidget(makeSentenceArea(page));

    auto* divider = new QFrame(page);
    divider->setObjectName(QStringLiteral("wordBankDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::isDark() ? QStringLiteral("#616161") : QStringLiteral("#e0e0e0")));
    column->addWidget(divider);
    auto* bankTitle = new QLabel(uiString("word_bank_title"), page);
    bankTitle->setObjectName(QStringLiteral("wordBankTitle"));
    bankTitle->setTextFormat(Qt::PlainText);
    bankTitle->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
    bankTitle->setAccessibleName(bankTitle->text());
    column->addWidget(bankTitle);
    column->addWidget(makeWordBank(page));
    correctAnswerLine_ = makeCorrectAnswerLine(page);
    column->addWidget(correctAnswerLine_);

    checkButton_ = makeCheckButton("check_answer_button", QStringLiteral("check"), page);
    connect(checkButton_, &QPushButton::clicked, this, &RearrangeExerciseScreen::check);
    nextButton_ = makeNextButton(page);
    column->addWidget(checkButton_, 0, Qt::AlignHCenter);
    column->addWidget(nextButton_, 0, Qt::AlignHCenter);

    orderFocus();
    if (!bankButtons_.isEmpty())
        focusWhenShown(bankButtons_.first());
}

// The card the chosen words gather in; it keeps its height while empty so the page does not jump.
QWidget* RearrangeExerciseScreen::makeSentenceArea(QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("sentenceArea"));
    card->setProperty("card", true);
    card->setMinimumHeight(kSentenceAreaMinimumHeight);
    sentenceFlow_ = new FlowLayout(card, kSentenceGap);
    sentenceFlow_->setContentsMargins(12, 12, 12, 12);
    sentenceFlow_->setCentred(true);
    sentenceArea_ = card;
    return card;
}

QWidget* RearrangeExerciseScreen::makeWordBank(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("wordBank"));
    auto* flow = new FlowLayout(holder, kBankGap);
    // Room for the raised buttons' shadows at the edges.
    flow->setContentsMargins(4, 2, 4, 4);
    flow->setCentred(true);
    for (const QString& word : board_->bank()) {
        auto* button = new WordPillButton(word, WordPillButton::Look::Available, holder);
        connect(button, &QPushButton::clicked, this, [this, word] { choose(word); });
        flow->addWidget(button);
        bankButtons_.append(button);
    }
    return holder;
}

QLabel* RearrangeExerciseScreen::makeCorrectAnswerLine(QWidget* parent)
{
    auto* line = centredLabel(QStringLiteral("correctAnswerLine"),
                              QStringLiteral("font-weight: bold; font-size: 19px; color: %1;")
                                  .arg(AppTheme::colors().successText.name()),
                              parent);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->hide();
    return line;
}

void RearrangeExerciseScreen::refresh()
{
    if (!questionPage() || !board_)
        return;
    const QuestionLoop& state = loop();
    const bool answering = state.isAnswering();
    // The check button first: when the last word is placed, focus leaves its spent bank button
    // for the next enabled control, which should then be the check button.
    setButtonShown(checkButton_, state.result() == QuestionLoop::Result::Unset && !state.isAwaitingNext());
    checkButton_->setEnabled(answering && board_->canCheck());
    setButtonShown(nextButton_, state.isAwaitingNext());
    for (WordPillButton* button : std::as_const(bankButtons_)) {
        const bool active = board_->isActive(button->word());
        button->setLook(active ? WordPillButton::Look::Available : WordPillButton::Look::Spent);
        button->setEnabled(answering && active);
    }
    for (WordPillButton* button : std::as_const(sentenceButtons_))
        button->setEnabled(answering);

    // Written only while revealed: hidden labels stay in the accessibility tree.
    const QString revealed =
        state.isRevealing() ? uiString("correct_answer_prefix") + board_->expectedText() : QString();
    correctAnswerLine_->setText(revealed);
    correctAnswerLine_->setAccessibleName(revealed);
    correctAnswerLine_->setVisible(state.isRevealing());
    if (state.isAwaitingNext())
        nextButton_->setFocus(Qt::OtherFocusReason);
}

QString RearrangeExerciseScreen::autoplayText() const { return loop().currentQuestion().question; }

void RearrangeExerciseScreen::choose(const QString& word)
{
    if (!loop().isAnswering() || !board_->choose(word))
        return;
    rebuildSentence();
    refresh();
}

void RearrangeExerciseScreen::removeAt(int position)
{
    if (!loop().isAnswering() || !board_->removeAt(position))
        return;
    rebuildSentence();
    refresh();
    // Keep keyboard users in the sentence, on the word that moved into the gap.
    if (!sentenceButtons_.isEmpty()) {
        sentenceButtons_.at(qMin(position, int(sentenceButtons_.size()) - 1))->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (WordPillButton* button : std::as_const(bankButtons_)) {
        if (button->isEnabled()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// One button per word of the sentence. The tapped button may still be in its click handler, so
// old buttons leave the layout and the screen at once and are deleted later.
void RearrangeExerciseScreen::rebuildSentence()
{
    for (WordPillButton* button : std::as_const(sentenceButtons_)) {
        sentenceFlow_->removeWidget(button);
        button->hide();
        button->setParent(nullptr);  // out of the screen, and of its accessibility tree, at once
        button->deleteLater();
    }
    sentenceButtons_.clear();
    const QStringList& sentence = board_->sentence();
    for (int position = 0; position < sentence.size(); ++position) {
        auto* button = new WordPillButton(sentence.at(position), WordPillButton::Look::Chosen, sentenceArea_);
        connect(button, &QPushButton::clicked, this, [this, position] { removeAt(position); });
        sentenceFlow_->addWidget(button);
        // Shown now rather than when the layout gets round to it, so it can be used at once.
        button->show();
        sentenceButtons_.append(button);
    }
    orderFocus();
}

// Tab goes through the sentence in order, then the bank, then the buttons below.
void RearrangeExerciseScreen::orderFocus()
{
    QList<QWidget*> chain;
    for (WordPillButton* button : std::as_const(sentenceButtons_))
        chain.append(button);
    for (WordPillButton* button : std::as_const(bankButtons_))
        chain.append(button);
    chain.append(checkButton_);
    chain.append(nextButton_);
    for (qsizetype index = 1; index < chain.size(); ++index)
        QWidget::setTabOrder(chain.at(index - 1), chain.at(index));
}

void RearrangeExerciseScreen::check()
{
    if (!loop().isAnswering() || !board_->canCheck())
        return;
    loop().submit({board_->isCorrect(), {board_->mistakeText()}, board_->spokenAnswer()});
}
