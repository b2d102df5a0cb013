/*
 * Edits a lesson's own fields and writes the whole lesson through LocalizationService, the store,
 * while keeping the form in step with the store's copy of the lesson. The form's text is handled
 * as a Values record: fill puts one into the widgets and records it in loaded_, currentValues
 * reads it back, and hasUnsavedChanges compares the two. Saving runs validate, then buildLesson,
 * then the store's saveLesson, and finally reloads the written file so that the store's change
 * signal refills the form from what was written. Sub-editors are reached through tiles built from
 * LessonSubEditors, and unsaved edits are settled in a dialog before one opens.
 */
#include "screens/editor/lesson_editor_screen.h"

#include "app_theme.h"
#include "screens/editor/lesson_sub_editors.h"
#include "services/localization_service.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/app_dialog.h"
#include "widgets/custom_html_editor.h"
#include "widgets/form_field.h"
#include "widgets/navigator.h"
#include "widgets/option_tile.h"
#include "widgets/switch_row.h"

#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
LocalizationService& store() { return LocalizationService::instance(); }

// Trims before parsing, so " 12 " gives 12, while "", "1.5" or "12a" give no value.
std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The inverse for optional fields: no value becomes an empty field, so an unset exam duration
// shows as blank rather than 0.
QString optionalNumberText(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QString();
}

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: rgba(128,128,128,90);"));
    return line;
}
}  // namespace

LessonEditorScreen::LessonEditorScreen(Lesson lesson, QString locale, QWidget* parent)
    : EditorScreen(QString(), QStringLiteral("lessonEditorScreen"), parent), lesson_(std::move(lesson)),
      locale_(std::move(locale))
{
    appBar()->setTitle(QStringLiteral("Edit Lesson: ") + lesson_.lessonName);
    buildForm();
    addFloatingSaveButton(QStringLiteral("Save Lesson"));
    connect(this, &EditorScreen::saveRequested, this, [this] { saveLesson(); });
    // Fills the fields from the lesson passed in and takes that as the unsaved-changes baseline.
    // The store is connected only afterwards.
    fill(valuesOf(lesson_));
    connect(&store(), &LocalizationService::changed, this, &LessonEditorScreen::onStoreChanged);
}

void LessonEditorScreen::buildForm()
{
    QVBoxLayout* page = scrollingPage();
    name_ = new FormField(QStringLiteral("Lesson Name"), QStringLiteral("lessonName"));
    id_ = new FormField(QStringLiteral("Lesson ID"), QStringLiteral("lessonId"));
    id_->setHelperText(QStringLiteral("Also the file name of a new lesson; a saved lesson keeps its file."));
    sortOrder_ = new FormField(QStringLiteral("Sort Order"), QStringLiteral("sortOrder"));
    sortOrder_->setInputHints(Qt::ImhFormattedNumbersOnly);
    sortOrder_->setHelperText(QStringLiteral("Lessons are listed by this number, smallest first."));
    for (FormField* field : {name_, id_, sortOrder_})
        page->addWidget(field);

    iconName_ = new FormField(QStringLiteral("Icon Name"), QStringLiteral("iconName"));
    auto* completer = new QCompleter(IconMapper::names(), iconName_);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    // The list is case-sensitive and matches anywhere in a name, so typing "book" offers every
    // icon name that contains "book".
    completer->setFilterMode(Qt::MatchContains);
    iconName_->lineEdit()->setCompleter(completer);
    iconPreview_ = new QLabel;
    iconPreview_->setObjectName(QStringLiteral("iconPreview"));
    iconPreview_->setFixedSize(40, 40);
    auto* iconRow = new QHBoxLayout;
    iconRow->setSpacing(12);
    iconRow->addWidget(iconName_, 1);
    iconRow->addWidget(iconPreview_, 0, Qt::AlignBottom);
    page->addLayout(iconRow);
    connect(iconName_->lineEdit(), &QLineEdit::textChanged, this, &LessonEditorScreen::updateIconPreview);

    description_ = new FormField(QStringLiteral("Short Description"), QStringLiteral("shortDescription"),
                                 FormField::Kind::MultiLine);
    description_->setVisibleLines(3);
    page->addWidget(description_);

    auto* contentLabel = new QLabel(QStringLiteral("Main Content"));
    contentLabel->setProperty("secondary", true);
    page->addWidget(contentLabel);
    // Edits in the HTML editor reach content_ only through this callback; currentValues and
    // buildLesson read content_, not the editor.
    contentEditor_ = new CustomHtmlEditor(lesson_.mainContentHtml, locale_,
                                          [this](const QString& text) { content_ = text; }, fileLocation());
    contentEditor_->setFixedHeight(400);
    page->addWidget(contentEditor_);

    examSwitch_ = new SwitchRow(QStringLiteral("Is Exam"), QStringLiteral("isExamSwitch"));
    // Hides or shows the duration, email and score fields; their text is kept and saved either
    // way.
    connect(examSwitch_, &SwitchRow::toggled, this, &LessonEditorScreen::showExamFields);
    page->addWidget(examSwitch_);
    examFields_ = new QWidget;
    examFields_->setObjectName(QStringLiteral("examFields"));
    auto* exam = new QVBoxLayout(examFields_);
    exam->setContentsMargins(0, 0, 0, 0);
    exam->setSpacing(12);
    examDuration_ = new FormField(QStringLiteral("Exam Duration (seconds)"), QStringLiteral("examDuration"));
    examDuration_->setInputHints(Qt::ImhDigitsOnly);
    examDuration_->setHelperText(QStringLiteral("The time limit in seconds; empty or 0 for none."));
    examEmail_ = new FormField(QStringLiteral("Exam Email"), QStringLiteral("examEmail"));
    examEmail_->setInputHints(Qt::ImhEmailCharactersOnly);
    examEmail_->setHelperText(QStringLiteral("The tutor who receives the results."));
    examPassedScore_ = new FormField(QStringLiteral("Exam Passed Score"), QStringLiteral("examPassedScore"));
    examPassedScore_->setInputHints(Qt::ImhDigitsOnly);
    for (FormField* field : {examDuration_, examEmail_, examPassedScore_})
        exam->addWidget(field);
    page->addWidget(examFields_);

    addSubEditorEntries();
}

void LessonEditorScreen::addSubEditorEntries()
{
    const QList<LessonSubEditor> editors = LessonSubEditors::entries();
    // Ensures the divider is added only once, before the first tile. Entries without an open
    // function get no tile.
    bool any = false;
    for (int index = 0; index < editors.size(); ++index) {
        const LessonSubEditor& editor = editors.at(index);
        if (!editor.open)
            continue;
        if (!any)
            scrollingPage()->addWidget(divider());
        any = true;
        auto* entry = new OptionTile(editor.iconName, editor.label, editor.objectName);
        // The index is the entry's position in LessonSubEditors::entries(), which openSubEditor
        // looks up again when the tile is clicked.
        connect(entry, &OptionTile::clicked, this, [this, index] { openSubEditor(index); });
        scrollingPage()->addWidget(entry);
    }
}

FormField* LessonEditorScreen::field(const QString& objectName) const
{
    // Field widgets are found by their object name plus "Field", so field("lessonId") finds the
    // Lesson ID field.
    return findChild<FormField*>(objectName + QStringLiteral("Field"));
}

QString LessonEditorScreen::fileLocation() const
{
    // A stored path wins even when the id field has been changed, so a saved lesson keeps its
    // file.
    if (lesson_.filePath)
        return *lesson_.filePath;
    const std::optional<QString> root = store().customBasePath();
    if (!root)
        return {};
    // A new lesson with id "greetings" in locale "en" would go to <root>/en/greetings.json.
    return QDir(*root).filePath(locale_ + QLatin1Char('/') + lesson_.lessonId + QStringLiteral(".json"));
}

// A new lesson is written to the file named after its id, which must not replace a lesson
// that is already there.
bool LessonEditorScreen::takenByAnotherLesson(const QString& lessonId) const
{
    const std::optional<QString> root = store().customBasePath();
    // False when there is no custom lesson set, since no file can then be in the way.
    return root && QFileInfo::exists(QDir(*root).filePath(locale_ + QLatin1Char('/') + lessonId + QStringLiteral(".json")));
}

LessonEditorScreen::Values LessonEditorScreen::valuesOf(const Lesson& lesson) const
{
    return {lesson.lessonName,
            lesson.lessonId,
            QString::number(lesson.sortOrder),
            lesson.iconName,
            lesson.shortDescription,
            lesson.mainContentHtml,
            optionalNumberText(lesson.examDuration),
            lesson.examEmail.value_or(QString()),
            optionalNumberText(lesson.examPassedScore),
            lesson.isExamLesson()};
}

LessonEditorScreen::Values LessonEditorScreen::currentValues() const
{
    return {name_->text(),         id_->text(),         sortOrder_->text(),       iconName_->text(),
            description_->text(),  content_,            examDuration_->text(),    examEmail_->text(),
            examPassedScore_->text(), examSwitch_->isChecked()};
}

void LessonEditorScreen::fill(const Values& values)
{
    filling_ = true;
    name_->setText(values.name);
    id_->setText(values.id);
    sortOrder_->setText(values.sortOrder);
    iconName_->setText(values.iconName);
    description_->setText(values.description);
    contentEditor_->setInitialHtml(values.content);
    // Reads the text back from the editor instead of using values.content.
    content_ = contentEditor_->text();
    examSwitch_->setChecked(values.isExam);
    examDuration_->setText(values.examDuration);
    examEmail_->setText(values.examEmail);
    examPassedScore_->setText(values.examPassedScore);
    // Called directly, not left to the toggled signal, so the exam fields match values.isExam
    // after every fill.
    showExamFields(values.isExam);
    updateIconPreview();
    filling_ = false;
    // What the fields hold now is the saved state; the editor may have normalised line ends.
    loaded_ = currentValues();
}

void LessonEditorScreen::showExamFields(bool shown)
{
    examFields_->setVisible(shown);
}

void LessonEditorScreen::updateIconPreview()
{
    const QString name = iconName_->text();
    iconPreview_->setPixmap(IconMapper::getPixmap(name, AppTheme::kPrimary, 40, devicePixelRatioF()));
    iconPreview_->setToolTip(IconMapper::names().contains(name) ? name : QStringLiteral("Unknown icon name"));
    iconPreview_->setAccessibleName(QStringLiteral("Icon preview"));
}

bool LessonEditorScreen::hasUnsavedChanges() const
{
    // Compares every field's text and the switch, so typing a character and deleting it again
    // leaves no unsaved change.
    return currentValues() != loaded_;
}

void LessonEditorScreen::onStoreChanged()
{
    // Matched by lessonId. If no stored lesson has that id, lesson_ stays as it is, but the fields
    // are still refilled from it, which drops any unsaved edits.
    for (const std::shared_ptr<Lesson>& stored : store().lessons()) {
        if (stored->lessonId == lesson_.lessonId) {
            lesson_ = *stored;
            break;
        }
    }
    appBar()->setTitle(QStringLiteral("Edit Lesson: ") + lesson_.lessonName);
    // The file location may have changed, for example when a new lesson was written for the first
    // time.
    contentEditor_->setLessonFileLocation(fileLocation());
    fill(valuesOf(lesson_));
}

// ---------------------------------------------------------------------------------------------
// Saving

bool LessonEditorScreen::validate()
{
    // Errors are set on all three fields before any focus moves, so every problem shows at once.
    name_->setError(name_->text().isEmpty() ? QStringLiteral("Please enter a lesson name") : QString());
    id_->setError(id_->text().isEmpty() ? QStringLiteral("Please enter a lesson ID") : QString());
    QString sortError;
    if (sortOrder_->text().isEmpty())
        sortError = QStringLiteral("Please enter a sort order");
    else if (!wholeNumber(sortOrder_->text()))
        sortError = QStringLiteral("Please enter a valid number");
    sortOrder_->setError(sortError);
    // Focus goes to the first field in error, in the order name, id, sort order. With the id empty
    // and the sort order "abc", both show an error and the id field gets focus.
    for (FormField* field : {name_, id_, sortOrder_}) {
        if (!field->error().isEmpty()) {
            field->editor()->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

Lesson LessonEditorScreen::buildLesson() const
{
    // Tables, exercises, cards, stories, buttons and the locked flag stay as stored.
    Lesson saved = lesson_;
    saved.lessonId = id_->text();
    saved.lessonName = name_->text();
    saved.iconName = iconName_->text();
    saved.shortDescription = description_->text();
    saved.mainContentHtml = content_;
    // writeLesson validates first, so the fallback of 999 is reached only if buildLesson runs
    // without validation.
    saved.sortOrder = wholeNumber(sortOrder_->text()).value_or(999);
    saved.isExam = examSwitch_->isChecked();
    // An empty or non-numeric duration or passed score is saved as no value.
    saved.examDuration = wholeNumber(examDuration_->text());
    saved.examEmail = examEmail_->text();
    saved.examPassedScore = wholeNumber(examPassedScore_->text());
    return saved;
}

// Validates and writes the lesson; the fields keep the author's text when writing fails.
bool LessonEditorScreen::writeLesson()
{
    if (!validate())
        return false;
    Lesson saved = buildLesson();
    // Only a lesson without a file path is new; a saved lesson writes to its own file even if
    // another file has its id.
    if (!saved.filePath && takenByAnotherLesson(saved.lessonId)) {
        showMessage(QStringLiteral("Error saving lesson: the file %1.json exists already in %2; give the new lesson "
                                   "another id.")
                        .arg(saved.lessonId, locale_));
        return false;
    }
    QString path;
    try {
        // Failures from the store arrive as exceptions; their message is shown and the form keeps
        // its text.
        path = store().saveLesson(saved, locale_);
    } catch (const std::exception& error) {
        showMessage(QStringLiteral("Error saving lesson: ") + QString::fromUtf8(error.what()));
        return false;
    }
    // The store's copy is found by id when it notifies; from now on that is the written one.
    saved.filePath = path;
    lesson_ = saved;
    store().reloadLessonFromFile(path);
    // lesson_ now carries the file path, so fileLocation returns the written file.
    contentEditor_->setLessonFileLocation(fileLocation());
    // Taken after the reload, so the fields as they stand after any refill become the new
    // baseline.
    loaded_ = currentValues();
    return true;
}

bool LessonEditorScreen::saveLesson()
{
    if (!writeLesson())
        return false;
    leave(QStringLiteral("Lesson saved successfully!"));
    return true;
}

// A sub-editor writes the lesson as stored, and this screen then shows what was written, so
// edits not saved yet are settled first.
void LessonEditorScreen::openSubEditor(int index)
{
    // QList::value gives a default entry for an index out of range; it has no open function, so
    // nothing happens.
    const LessonSubEditor editor = LessonSubEditors::entries().value(index);
    if (!editor.open)
        return;
    // lesson_ is read when the lambda runs, so after a save the sub-editor gets the lesson just
    // written.
    const auto open = [this, editor] {
        // Nothing opens when the screen has no Navigator.
        if (Navigator* navigator = Navigator::of(this))
            navigator->push(editor.open(lesson_, locale_));
    };
    if (!hasUnsavedChanges()) {
        open();
        return;
    }
    auto* ask = new AppDialog(QStringLiteral("Unsaved Changes"), this);
    ask->setObjectName(QStringLiteral("unsavedChangesDialog"));
    auto* text = new QLabel(QStringLiteral("This lesson has changes that are not saved. %1 saves the lesson as it is "
                                           "stored, which would replace them. Save them first?")
                                .arg(editor.label),
                            ask);
    text->setWordWrap(true);
    ask->body()->addWidget(text);
    QPushButton* cancel = ask->addButton(QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    QPushButton* discard = ask->addButton(QStringLiteral("Discard Changes"), QStringLiteral("discardButton"));
    QPushButton* save = ask->addButton(QStringLiteral("Save and Continue"), QStringLiteral("saveButton"), true);
    connect(cancel, &QPushButton::clicked, ask, &QDialog::reject);
    connect(discard, &QPushButton::clicked, this, [this, ask, open] {
        ask->accept();
        // Refilling from the stored lesson resets loaded_, so the pushed sub-editor and this form
        // agree.
        fill(valuesOf(lesson_));
        open();
    });
    connect(save, &QPushButton::clicked, this, [this, ask, open] {
        ask->accept();
        // When writing fails, the dialog is already closed, the sub-editor does not open, and the
        // field errors or message stay visible.
        if (writeLesson())
            open();
    });
    ask->open();
}
