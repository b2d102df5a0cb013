/*
 * Runs a multiple-choice exercise on top of ExerciseScreen's question loop. setUpQuestion builds a
 * new page for each question: a QuestionCard, a centred flow of shuffled choice buttons and a next
 * button. A click on a choice goes to choose, which submits whether the choice matches an accepted
 * answer, together with a mistake text. refresh redraws from the loop's state: choices are enabled
 * only while answering, matching ones are highlighted while revealing, and the next button is
 * shown and focused while awaiting the next question. Button widths follow the window's width and
 * are set again on every resize.
 */
#include "screens/multiple_choice_exercise_screen.h"

#include "app_theme.h"
#include "models/accepted_answers.h"
#include "models/question.h"
#include "services/fresh_shuffle.h"
#include "utils/color_contrast.h"
#include "widgets/flow_layout.h"
#include "widgets/question_card.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
QColor choiceColour() { return AppTheme::isDark() ? QColor(0x7E, 0x57, 0xC2) : QColor(0x67, 0x3A, 0xB7); }
}  // namespace

MultipleChoiceExerciseScreen::MultipleChoiceExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise,
                                                           QWidget* parent)
    : ExerciseScreen(std::move(lesson), exercise, QuestionLoop::ScoreReset::UnlessXpOrExam, parent)
{
    setObjectName(QStringLiteral("multipleChoiceExerciseScreen"));
}

void MultipleChoiceExerciseScreen::setUpQuestion(int index)
{
    const Question& question = loop().exercise().questions.at(index);
    choices_ = FreshShuffle::shuffled(question.choices);
    // Emptied first, so the list holds only the current question's buttons.
    choiceButtons_.clear();

    QVBoxLayout* column = startQuestionPage(16);
    QWidget* page = questionPage();
    card_ = new QuestionCard(loop().exercise().title, loop().exercise().showSpeakerIcon == true, page);
    card_->showQuestion(question, question.question);
    // What is spoken is spokenQuestion() passed through QuestionLoop::speakable, so a listening
    // question speaks its answer rather than the loudspeaker sign.
    connect(card_, &QuestionCard::speakRequested, this, [this] { speak(QuestionLoop::speakable(spokenQuestion())); });
    column->addWidget(card_);

    auto* choicesHolder = new QWidget(page);
    choicesHolder->setObjectName(QStringLiteral("choices"));
    auto* flow = new FlowLayout(choicesHolder, 12);
    flow->setCentred(true);
    for (const QString& choice : choices_) {
        auto* button = new QPushButton(choice, choicesHolder);
        button->setObjectName(QStringLiteral("choiceButton"));
        button->setAccessibleName(choice);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(48);
        button->setProperty(AppTheme::kFocusRingRadiusProperty, 8);
        // Each button captures its own choice text by value and submits that text.
        connect(button, &QPushButton::clicked, this, [this, choice] { choose(choice); });
        flow->addWidget(button);
        choiceButtons_.append(button);
    }
    column->addWidget(choicesHolder);
    nextButton_ = makeNextButton(page);
    column->addWidget(nextButton_, 0, Qt::AlignHCenter);
    // Sized at once, so the new buttons have their width before any resize happens.
    sizeChoiceButtons();
    if (!choiceButtons_.isEmpty())
        focusWhenShown(choiceButtons_.first());
}

void MultipleChoiceExerciseScreen::refresh()
{
    // Returns when no question page has been built yet.
    if (!questionPage())
        return;
    const QuestionLoop& state = loop();
    const bool answering = state.isAnswering();
    const Question& question = state.currentQuestion();
    for (QPushButton* button : choiceButtons_) {
        button->setEnabled(answering);
        // Compared ignoring case, so while revealing, every button whose text matches an accepted
        // answer gets the correct colour.
        paintChoiceButton(button, state.isRevealing() && AcceptedAnswers::matchesIgnoringCase(question, button->text()));
    }
    setButtonShown(nextButton_, state.isAwaitingNext());
    // While revealing, the card gets the shown answer, or an empty string when there is none;
    // otherwise it gets no answer.
    card_->showCorrectAnswer(state.isRevealing()
                                 ? std::optional<QString>(AcceptedAnswers::shown(question).value_or(QString()))
                                 : std::nullopt);
    if (state.isAwaitingNext())
        nextButton_->setFocus(Qt::OtherFocusReason);
}

void MultipleChoiceExerciseScreen::paintChoiceButton(QPushButton* button, bool revealedRight)
{
    button->setProperty("revealedRight", revealedRight);
    const ThemeColors& colors = AppTheme::colors();
    const QColor background = revealedRight ? colors.correctBanner : choiceColour();
    // On the dark page the purple needs a lighter edge to stand out; the keyboard focus is shown
    // by the application's focus ring.
    const QColor outline = ColorContrast::shadeAgainst(background, colors.page);
    // Disabled choices keep their colour with dimmed text, so the revealed answer stays readable.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid %2;"
                                         " border-radius: 8px; font-size: 16px; padding: 8px; }"
                                         "QPushButton:disabled { background: %1; color: rgba(255,255,255,215);"
                                         " border: 1px solid %2; }")
                              .arg(background.name(), outline.name()));
}

void MultipleChoiceExerciseScreen::resizeEvent(QResizeEvent* event)
{
    ExerciseScreen::resizeEvent(event);
    sizeChoiceButtons();
}

// Each choice is 40 percent of the window's width wide.
void MultipleChoiceExerciseScreen::sizeChoiceButtons()
{
    // A 1000-pixel window gives 400-pixel buttons; a 150-pixel window would give 60, which is
    // raised to the floor of 80.
    const int width = qMax(80, int(window()->width() * 0.4));
    for (QPushButton* button : choiceButtons_)
        button->setFixedWidth(width);
}

QString MultipleChoiceExerciseScreen::spokenQuestion() const
{
    const Question& question = loop().currentQuestion();
    // A listening question's card shows only the sign, so what is spoken is the accepted spoken
    // answer, or an empty string.
    if (question.question == kListeningQuestion)
        return AcceptedAnswers::spoken(question).value_or(QString());
    return question.question;
}

QString MultipleChoiceExerciseScreen::autoplayText() const { return spokenQuestion(); }

void MultipleChoiceExerciseScreen::choose(const QString& choice)
{
    // Clicks that arrive outside the answering state are ignored, so only one answer is submitted
    // per question.
    if (!loop().isAnswering())
        return;
    const Question& question = loop().currentQuestion();
    // For example: "Question: Hund - Your answer: cat, Correct answer: dog".
    const QString mistake = QStringLiteral("Question: ") + question.question + QStringLiteral(" - Your answer: ") + choice
                            + QStringLiteral(", Correct answer: ") + AcceptedAnswers::shown(question).value_or(QString());
    // Submits the match result, the mistake text as a one-element list, and the spoken answer.
    loop().submit({AcceptedAnswers::matchesIgnoringCase(question, choice), {mistake}, AcceptedAnswers::spoken(question)});
}
