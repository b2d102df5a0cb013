/*
 * Edits one exercise question. Question, hint and picture are always shown, and further fields are
 * built only for the exercise kinds that use them; the later methods test which of those fields
 * exist before reading them. editedQuestion() assembles the result from original_ and the fields
 * present, and problem() checks it by kind and returns the first complaint. saveQuestion() puts
 * that complaint on the matching field and refuses, or emits questionSaved and leaves. Pictures
 * come from the platform's file picker and are copied into the custom lesson set.
 */
#include "screens/editor/question_details_editor_screen.h"

#include "platform/plugin_registry.h"
#include "services/lesson_media_folder.h"
#include "services/localization_service.h"
#include "widgets/form_field.h"
#include "widgets/match_pairs_editor.h"
#include "widgets/media_reference_field.h"
#include "widgets/text_list_editor.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// saveQuestion() matches these labels against the start of a complaint to choose the field that
// shows it, so message text and field labels must agree.
const QString kQuestion = QStringLiteral("Question");
const QString kAnswer = QStringLiteral("Hidden Answer (String)");
const QString kScramble = QStringLiteral("Text to Scramble");

// cannotBeEmpty(kQuestion) gives "\"Question\" cannot be empty", starting with the quoted label.
QString cannotBeEmpty(const QString& field) { return QStringLiteral("\"%1\" cannot be empty").arg(field); }

std::optional<QString> nonEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }
}  // namespace

QuestionDetailsEditorScreen::QuestionDetailsEditorScreen(Question question, ExerciseType kind, QString locale,
                                                         QWidget* parent)
    : EditorScreen(QStringLiteral("Edit Question"), QStringLiteral("questionDetailsEditorScreen"), parent),
      original_(std::move(question)), kind_(kind), locale_(std::move(locale))
{
    buildForm();
    addFloatingSaveButton(QStringLiteral("Save Question"));
    connect(this, &EditorScreen::saveRequested, this, [this] { saveQuestion(); });
}

bool QuestionDetailsEditorScreen::uses(std::initializer_list<ExerciseType> kinds) const
{
    return std::find(kinds.begin(), kinds.end(), kind_) != kinds.end();
}

void QuestionDetailsEditorScreen::buildForm()
{
    QVBoxLayout* page = scrollingPage();
    question_ = new FormField(kQuestion, QStringLiteral("question"));
    question_->setText(original_.question);
    hint_ = new FormField(QStringLiteral("Hint"), QStringLiteral("hint"));
    hint_->setText(original_.hint);
    image_ = new MediaReferenceField(QStringLiteral("Image URL"), QStringLiteral("image"), QStringLiteral("Choose Image"),
                                     QStringLiteral("Remove Image"));
    image_->setText(original_.image.value_or(QString()));
    connect(image_, &MediaReferenceField::pickRequested, this, &QuestionDetailsEditorScreen::pickAndCopyImage);
    page->addWidget(question_);
    page->addWidget(hint_);
    page->addWidget(image_);
    // Fill, hearing and options share the single answer field.
    if (uses({ExerciseType::fill, ExerciseType::hearing, ExerciseType::options})) {
        answer_ = new FormField(kAnswer, QStringLiteral("hiddenAnswer"));
        answer_->setText(original_.hiddenAnswer.value_or(QString()));
        if (kind_ == ExerciseType::options)
            answer_->setHelperText(QStringLiteral("The correct choice, written as one of the choices."));
        page->addWidget(answer_);
    }
    // Rearrange gets a list of answer items here and, further down, the sentence to scramble.
    if (kind_ == ExerciseType::rearrange) {
        answerItems_ = new TextListEditor(QStringLiteral("Add Hidden Answer Item"), QStringLiteral("hiddenAnswerItems"));
        answerItems_->setTexts(original_.hiddenAnswers.value_or(QStringList()));
        page->addWidget(answerItems_);
    }
    if (kind_ == ExerciseType::options) {
        choices_ = new TextListEditor(QStringLiteral("Add Choice"), QStringLiteral("choices"));
        choices_->setTexts(original_.choices);
        page->addWidget(choices_);
    }
    if (kind_ == ExerciseType::match) {
        pairs_ = new MatchPairsEditor;
        pairs_->setItems(original_.leftItems.value_or(QStringList()), original_.rightItems.value_or(QStringList()));
        page->addWidget(pairs_);
    }
    if (kind_ == ExerciseType::rearrange) {
        scramble_ = new FormField(kScramble, QStringLiteral("textToScramble"));
        scramble_->setText(original_.textToScramble.value_or(QString()));
        scramble_->setHelperText(QStringLiteral("The sentence as it is to be rebuilt; its words are shuffled."));
        page->addWidget(scramble_);
    }
}

FormField* QuestionDetailsEditorScreen::field(const QString& objectName) const
{
    return findChild<FormField*>(objectName + QStringLiteral("Field"));
}

Question QuestionDetailsEditorScreen::editedQuestion() const
{
    // Kinds without a choices editor keep the original choices unchanged.
    Question edited = original_.copyWith(question_->text(), hint_->text(), choices_ ? choices_->texts() : original_.choices);
    // The picture field cannot be typed into: it is empty only when there is no picture or the
    // author removed it.
    edited.image = nonEmpty(image_->text());
    // An empty answer field leaves the answer that copyWith() carried over from the original.
    if (answer_ && !answer_->text().isEmpty())
        edited.hiddenAnswer = answer_->text();
    if (answerItems_)
        edited.hiddenAnswers = answerItems_->texts();
    // An empty scramble field likewise leaves the sentence from the original.
    if (scramble_ && !scramble_->text().isEmpty()) {
        edited.textToScramble = scramble_->text();
        // An answer that was the sentence itself follows the sentence, or the question could no
        // longer be answered.
        if (original_.hiddenAnswer && original_.hiddenAnswer == original_.textToScramble)
            edited.hiddenAnswer = edited.textToScramble;
    }
    if (pairs_) {
        // The pairs are split into the two item lists the question stores.
        const auto [left, right] = MatchPairsEditor::itemsOf(pairs_->pairs());
        edited.leftItems = left;
        edited.rightItems = right;
    }
    return edited;
}

QString QuestionDetailsEditorScreen::problem() const
{
    const Question edited = editedQuestion();
    const QString answer = edited.hiddenAnswer.value_or(QString());
    switch (kind_) {
    // Fill needs both question and answer; hearing needs only the answer.
    case ExerciseType::fill:
        if (edited.question.isEmpty())
            return cannotBeEmpty(kQuestion);
        return answer.isEmpty() ? cannotBeEmpty(kAnswer) : QString();
    case ExerciseType::hearing:
        return answer.isEmpty() ? cannotBeEmpty(kAnswer) : QString();
    case ExerciseType::options: {
        if (edited.question.isEmpty())
            return cannotBeEmpty(kQuestion);
        if (edited.choices.isEmpty())
            return QStringLiteral("\"Add Choice\": add at least one choice");
        if (answer.isEmpty())
            return cannotBeEmpty(kAnswer);
        // Matching ignores case: the answer "Paris" is accepted with the choice "paris".
        const bool offered = std::any_of(edited.choices.begin(), edited.choices.end(),
                                         [&](const QString& choice) { return choice.toLower() == answer.toLower(); });
        return offered ? QString() : QStringLiteral("\"%1\" must be one of the choices").arg(kAnswer);
    }
    case ExerciseType::match: {
        // pairs_ exists for match, so editedQuestion() has set both item lists.
        if (edited.leftItems->isEmpty())
            return QStringLiteral("\"Matching Pairs\" needs at least one pair");
        // Only right items paired with a left item are checked: with 3 left items and right items
        // "a", "", "c", indexOf gives 1 and the message names pair 2.
        const qsizetype missing = edited.rightItems->mid(0, edited.leftItems->size()).indexOf(QString());
        return missing < 0 ? QString() : QStringLiteral("\"Right Item\" of pair %1 cannot be empty").arg(missing + 1);
    }
    case ExerciseType::rearrange:
        return edited.textToScramble.value_or(QString()).isEmpty() ? cannotBeEmpty(kScramble) : QString();
    }
    // Any kind not listed has no requirements.
    return {};
}

bool QuestionDetailsEditorScreen::saveQuestion()
{
    const QString refusal = problem();
    // Each field shows the complaint only if it begins with that field's quoted label, and the
    // other fields are cleared; complaints about choices or pairs land on no field.
    for (FormField* field : {question_, answer_, scramble_}) {
        if (field)
            field->setError(refusal.startsWith(QLatin1Char('"') + field->label() + QLatin1Char('"')) ? refusal : QString());
    }
    if (!refusal.isEmpty()) {
        showMessage(refusal);
        return false;
    }
    const Question edited = editedQuestion();
    Q_EMIT questionSaved(edited);
    leave();
    return true;
}

bool QuestionDetailsEditorScreen::hasUnsavedChanges() const
{
    return editedQuestion().toJson() != original_.toJson();
}

// Pictures go to the locale's "images" folder of the custom lesson set, where the exercise
// screens find a reference "<locale>/images/<file>"; a picture of the same name is replaced.
void QuestionDetailsEditorScreen::pickAndCopyImage()
{
    // The picker answers later through the callback; if the screen is destroyed meanwhile, the
    // QPointer becomes null and the callback does nothing.
    QPointer<QuestionDetailsEditorScreen> self(this);
    PluginRegistry::active().filePicker().pickFileToOpen(
        this, QStringLiteral("Choose a Picture"),
        {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("webp"),
         QStringLiteral("bmp")},
        [self](std::optional<QString> picked) {
            if (!self || !picked || picked->isEmpty())
                return;
            // Without a custom base path, localeFile is empty and the root is passed as absent.
            const std::optional<QString> root = LocalizationService::instance().customBasePath();
            const QString localeFile = root ? QDir(*root).filePath(self->locale_ + QStringLiteral("/question.json")) : QString();
            const LessonMediaFolder images(localeFile, root, QStringLiteral("images"), QStringLiteral("Pictures"));
            const QString name = QFileInfo(*picked).fileName();
            try {
                // A failed copy throws; its message is shown and the field keeps its old
                // reference.
                images.addCopy(*picked, name);
            } catch (const std::exception& error) {
                self->showMessage(QStringLiteral("Failed to copy the picture: ") + QString::fromUtf8(error.what()));
                return;
            }
            // The field gets the reference only after the copy has succeeded.
            self->image_->setText(images.referenceTo(self->locale_, name));
        });
}
