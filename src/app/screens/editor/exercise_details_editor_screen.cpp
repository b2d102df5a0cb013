/*
 * The editor for one exercise of a lesson: a form with title, type, setting switches and timing
 * fields, above a list of its questions. Question changes are saved into the lesson at once by
 * writeQuestions, using the exercise as it was opened. The form's values are written only by the
 * save button, through editedExercise. Unsaved changes are found by comparing the current settings
 * JSON, with questions left out, against a snapshot taken right after the form is built. Changing
 * the type redraws the list's subtitles.
 */
#include "screens/editor/exercise_details_editor_screen.h"

#include "screens/editor/question_details_editor_screen.h"
#include "widgets/app_bar.h"
#include "widgets/editor_list_section.h"
#include "widgets/exercise_type_field.h"
#include "widgets/form_field.h"
#include "widgets/switch_row.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// Trims, then parses base 10: " 250 " gives 250, while "" or "2.5" give no value.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString answerText(const std::optional<QString>& answer) { return answer.value_or(QStringLiteral("N/A")); }
}  // namespace

ExerciseDetailsEditorScreen::ExerciseDetailsEditorScreen(Lesson lesson, QString locale, int exerciseIndex, QWidget* parent)
    : LessonItemsEditorScreen(std::move(lesson), std::move(locale), QString(), QStringLiteral("exerciseDetailsEditorScreen"),
                              parent),
      index_(exerciseIndex)
{
    // QList::value returns a default Exercise for an index out of range, so an index past the end
    // opens a blank exercise.
    opened_ = this->lesson().exercises.value(index_);
    questionList_ = opened_.questions;
    appBar()->setTitle(QStringLiteral("Edit Exercise: ") + opened_.title);
    buildForm();
    // Must come after buildForm, because settingsJson reads the widgets; taking the snapshot from
    // the widgets means an untouched form counts as unchanged.
    openedSettings_ = settingsJson();
    addFloatingSaveButton(QStringLiteral("Save Exercise"));
    connect(this, &EditorScreen::saveRequested, this, [this] { saveExercise(); });
    // Fills the list only once questions_ exists, since subtitles need type_.
    refreshLists();
}

void ExerciseDetailsEditorScreen::buildForm()
{
    QVBoxLayout* page = scrollingPage();
    title_ = new FormField(QStringLiteral("Exercise Title"), QStringLiteral("exerciseTitle"));
    title_->setText(opened_.title);
    page->addWidget(title_);
    type_ = new ExerciseTypeField(opened_.type);
    connect(type_, &ExerciseTypeField::typeChanged, this, [this] { refreshLists(); });
    page->addWidget(type_);

    auto* settings = new QLabel(QStringLiteral("Exercise Settings"));
    settings->setObjectName(QStringLiteral("exerciseSettingsHeading"));
    settings->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 500;"));
    page->addWidget(settings);
    reveal_ = addSwitch(QStringLiteral("On Mistake, Reveal Answer"), QStringLiteral("onMistakeReveal"), opened_.onMistakeReveal);
    autoplay_ = addSwitch(QStringLiteral("Autoplay TTS on Question Load"), QStringLiteral("autoplayTts"), opened_.autoplayTts);
    playOnMistake_ = addSwitch(QStringLiteral("On Mistake, Play TTS of Correct Answer"), QStringLiteral("onMistakePlayTts"),
                               opened_.onMistakePlayTts);
    speakerIcon_ = addSwitch(QStringLiteral("Show Speaker Icon"), QStringLiteral("showSpeakerIcon"),
                             opened_.showSpeakerIcon.value_or(false));
    xp_ = addSwitch(QStringLiteral("Is XP Exercise"), QStringLiteral("isXpExercise"), opened_.isXpExercise);
    xp_->setSubtitle(QStringLiteral("Does this exercise grant XP?"));

    revealPeriod_ = new FormField(QStringLiteral("Reveal Period (ms)"), QStringLiteral("revealPeriod"));
    revealPeriod_->setHelperText(QStringLiteral("How long to show the correct answer"));
    revealPeriod_->setInputHints(Qt::ImhDigitsOnly);
    // The reveal period always shows a number; the answer delay stays empty when the exercise has
    // none.
    revealPeriod_->setText(QString::number(opened_.revealPeriod));
    correctDelay_ = new FormField(QStringLiteral("Correct Answer Delay (ms)"), QStringLiteral("correctAnswerDelay"));
    correctDelay_->setHelperText(QStringLiteral("Delay before moving to next question"));
    correctDelay_->setInputHints(Qt::ImhDigitsOnly);
    correctDelay_->setText(opened_.correctAnswerDelay ? QString::number(*opened_.correctAnswerDelay) : QString());
    page->addWidget(revealPeriod_);
    page->addWidget(correctDelay_);
    page->addWidget(divider());

    // The section hands a changed question list to writeQuestions, which saves it to the lesson
    // before the list changes. Rows open in openQuestion, and titleOf names them.
    questions_ = addRecordSection<Question>(
        page,
        {QStringLiteral("Questions"), QStringLiteral("No questions yet."), QStringLiteral("questions"), QStringLiteral("Add Question"),
         QStringLiteral("Delete Question"), QString()},
        questionList_, [this](QList<Question> questions, const QString&) { return writeQuestions(std::move(questions)); },
        [](const Question& question) { return titleOf(question); }, [this](int row) { openQuestion(row); }, 0);
}

SwitchRow* ExerciseDetailsEditorScreen::addSwitch(const QString& title, const QString& objectName, bool checked)
{
    auto* row = new SwitchRow(title, objectName);
    row->setChecked(checked);
    scrollingPage()->addWidget(row);
    return row;
}

FormField* ExerciseDetailsEditorScreen::field(const QString& objectName) const
{
    // Finds a field by the name given to FormField plus "Field", for example "revealPeriod" gives
    // "revealPeriodField".
    return findChild<FormField*>(objectName + QStringLiteral("Field"));
}

SwitchRow* ExerciseDetailsEditorScreen::switchRow(const QString& objectName) const
{
    return findChild<SwitchRow*>(objectName + QStringLiteral("Row"));
}

QString ExerciseDetailsEditorScreen::subtitleOf(const Question& question) const
{
    // Reads the type shown in the form, not opened_.type, so subtitles follow an unsaved type
    // change. For example, options with choices a and b give "Choices: a, b", and match with 3
    // left items gives "Pairs: 3". Fill and hearing fall through to the single hidden answer.
    switch (type_->type()) {
    case ExerciseType::options:
        return QStringLiteral("Choices: ") + question.choices.join(QStringLiteral(", "));
    case ExerciseType::match:
        return QStringLiteral("Pairs: ") + QString::number(question.leftItems.value_or(QStringList()).size());
    case ExerciseType::rearrange:
        return QStringLiteral("Answer: ")
               + (question.hiddenAnswers ? question.hiddenAnswers->join(QStringLiteral(", ")) : QStringLiteral("N/A"));
    case ExerciseType::fill:
    case ExerciseType::hearing:
        break;
    }
    return QStringLiteral("Answer: ") + answerText(question.hiddenAnswer);
}

// Match questions often have no text (learners never see it); their left items name them then.
QString ExerciseDetailsEditorScreen::titleOf(const Question& question)
{
    // Question text "Hello" is the title as it is. Empty text with left items "cat, dog" gives
    // "cat, dog", and with neither the title is "(no question text)".
    if (!question.question.isEmpty())
        return question.question;
    if (question.leftItems && !question.leftItems->isEmpty())
        return question.leftItems->join(QStringLiteral(", "));
    return QStringLiteral("(no question text)");
}

void ExerciseDetailsEditorScreen::refreshLists()
{
    QList<EditorListItem> items;
    for (const Question& question : questionList_)
        items.append({titleOf(question), subtitleOf(question), QString(), QColor()});
    questions_->setItems(std::move(items));
}

// The question editor works with the kind chosen here, saved or not.
void ExerciseDetailsEditorScreen::openQuestion(int row)
{
    // A row of -1 or past the end means adding, and the editor starts from a blank Question. The
    // captured row and adding decide where placed puts the saved question.
    const bool adding = row < 0 || row >= questionList_.size();
    auto* editor = new QuestionDetailsEditorScreen(adding ? Question{} : questionList_.at(row), type_->type(), locale());
    connect(editor, &QuestionDetailsEditorScreen::questionSaved, this, [this, row, adding](const Question& question) {
        writeQuestions(placed(questionList_, adding ? -1 : row, question));
    });
    openNested(editor, {});
}

// Into the exercise as it was opened: title, kind and settings are written by the save button.
bool ExerciseDetailsEditorScreen::writeQuestions(QList<Question> questions)
{
    // Checked before saving. For a new exercise, index_ then points at the last entry, so later
    // writes replace that entry instead of adding another. For example, with 4 exercises and
    // index_ -1, one saved question sets index_ to 4.
    const bool inLesson = index_ >= 0 && index_ < lesson().exercises.size();
    LessonChanges changes;
    // opened_ keeps the title and settings as they were opened, so unsaved form edits are not
    // written with the questions.
    changes.exercises = placed(lesson().exercises, index_, opened_.copyWith(questions));
    // If the save fails, nothing local changes and the list keeps its old questions.
    if (!saveLessonChange(changes))
        return false;
    if (!inLesson)
        index_ = static_cast<int>(changes.exercises->size()) - 1;
    questionList_ = std::move(questions);
    refreshLists();
    return true;
}

Exercise ExerciseDetailsEditorScreen::editedExercise() const
{
    // An empty or non-numeric delay keeps the opened delay; an unreadable reveal period becomes 0.
    const std::optional<int> delay = wholeNumber(correctDelay_->text());
    return opened_.copyWith(questionList_, title_->text(), type_->type(), reveal_->isChecked(), wholeNumber(revealPeriod_->text()).value_or(0),
                            autoplay_->isChecked(), playOnMistake_->isChecked(),
                            delay ? delay : opened_.correctAnswerDelay, speakerIcon_->isChecked(), xp_->isChecked());
}

Json ExerciseDetailsEditorScreen::settingsJson() const
{
    // The questions are emptied before the comparison, because they are saved as soon as they
    // change and should not count as unsaved.
    return editedExercise().copyWith({}).toJson();
}

bool ExerciseDetailsEditorScreen::hasUnsavedChanges() const
{
    return settingsJson() != openedSettings_;
}

bool ExerciseDetailsEditorScreen::saveExercise()
{
    LessonChanges changes;
    // Writes the whole edited exercise, including the current questions, at index_.
    changes.exercises = placed(lesson().exercises, index_, editedExercise());
    if (!saveLessonChange(changes))
        return false;
    // Closes the editor; the success message appears on the screen below.
    leave(QStringLiteral("Exercise saved successfully!"));
    return true;
}
