/*
 * Implements the home screen: an app bar with a menu button, a header with overall progress and a
 * busy bar, the lesson list, and the menu drawer. refresh() is the single place that takes the
 * lessons from the localization service, recomputes progress and content flags, and pushes them
 * into the header, the list model and the drawer. Start-up is staged after the first show: a
 * zero-delay timer runs firstFrame(), and a delayed timer may offer "Get Lessons". Each drawer
 * signal maps to one private slot, which either pushes a screen through the Navigator or runs a
 * lesson set action and shows its outcome.
 */
#include "screens/lesson_list_screen.h"

#include "models/lesson.h"
#include "platform/plugin_registry.h"
#include "screens/about_screen.h"
#include "screens/all_flashcards_screen.h"
#include "screens/all_mini_stories_screen.h"
#include "screens/all_tables_screen.h"
#include "screens/dictionary_screen.h"
#include "screens/editor/lesson_list_editor_screen.h"
#include "screens/error_loading_lessons_dialog.h"
#include "screens/exam_name_dialog.h"
#include "screens/get_lessons_screen.h"
#include "screens/lesson_details_screen.h"
#include "screens/lesson_list_drawer.h"
#include "screens/settings_screen.h"
#include "services/lesson_set_actions.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "widgets/app_bar.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_dialog.h"
#include "widgets/lesson_card_delegate.h"
#include "widgets/lesson_list_header.h"
#include "widgets/lesson_list_model.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"
#include "widgets/progress_bar_style.h"
#include "widgets/shown_text.h"

#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// How long after its first frame the home screen of a first start opens "Get Lessons".
constexpr int kOfferLessonsDelayMs = 500;

QString uiString(const char* key)
{
    return LocalizationService::instance().getString(QString::fromUtf8(key));
}
}  // namespace

LessonListScreen::LessonListScreen(QWidget* parent)
    : QWidget(parent), appBar_(new AppBar(QString(), this)), header_(new LessonListHeader),
      loading_(new QProgressBar(this)), model_(new LessonListModel(this)), list_(new CardListView(this)),
      drawer_(new LessonListDrawer(this))
{
    setObjectName(QStringLiteral("lessonListScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QToolButton* menu = appBar_->addLeadingAction(QStringLiteral("menu"), QStringLiteral("Open navigation menu"),
                                                  QStringLiteral("menuButton"));
    connect(menu, &QToolButton::clicked, drawer_, &SideDrawer::openDrawer);
    layout->addWidget(appBar_);

    auto* headerHolder = new QVBoxLayout;
    headerHolder->setContentsMargins(CardItemDelegate::kSideMargin, CardItemDelegate::kEdgeMargin,
                                     CardItemDelegate::kSideMargin, 0);
    headerHolder->setSpacing(CardItemDelegate::kEdgeMargin);
    headerHolder->addWidget(header_);
    // A thin busy bar under the header while the start-up load still reads the lessons.
    loading_->setObjectName(QStringLiteral("lessonsLoading"));
    ProgressBarStyle::update(loading_, 0, false);
    // A 0..0 range turns QProgressBar into an indeterminate busy indicator; it starts hidden.
    loading_->setRange(0, 0);
    loading_->setTextVisible(false);
    loading_->setFixedHeight(6);
    loading_->hide();
    headerHolder->addWidget(loading_);
    layout->addLayout(headerHolder);

    list_->setObjectName(QStringLiteral("lessonList"));
    list_->setAccessibleName(QStringLiteral("Lessons"));
    list_->setModel(model_);
    list_->setItemDelegate(new LessonCardDelegate(list_));
    // A row activation maps the row back to its lesson through the model; locked lessons and exam
    // lessons are handled in navigateToLesson().
    connect(list_, &CardListView::rowActivated, this,
            [this](const QModelIndex& index) { navigateToLesson(model_->lessonAt(index.row())); });
    layout->addWidget(list_, 1);

    connect(drawer_, &LessonListDrawer::dictionaryRequested, this, &LessonListScreen::openDictionary);
    connect(drawer_, &LessonListDrawer::getLessonsRequested, this, &LessonListScreen::openGetLessons);
    connect(drawer_, &LessonListDrawer::settingsRequested, this, &LessonListScreen::openSettings);
    connect(drawer_, &LessonListDrawer::lessonEditorRequested, this, &LessonListScreen::openLessonEditor);
    connect(drawer_, &LessonListDrawer::aboutRequested, this, &LessonListScreen::openAbout);
    connect(drawer_, &LessonListDrawer::allTablesRequested, this, &LessonListScreen::openAllTables);
    connect(drawer_, &LessonListDrawer::allFlashcardsRequested, this, &LessonListScreen::openAllFlashcards);
    connect(drawer_, &LessonListDrawer::allMiniStoriesRequested, this, &LessonListScreen::openAllMiniStories);
    connect(drawer_, &LessonListDrawer::resetScoresRequested, this, &LessonListScreen::resetAllScores);
    connect(drawer_, &LessonListDrawer::openArchiveRequested, this, &LessonListScreen::loadLessonSets);
    connect(drawer_, &LessonListDrawer::exportRequested, this, &LessonListScreen::exportLessonSets);
    connect(drawer_, &LessonListDrawer::resetToBuiltInRequested, this, &LessonListScreen::unloadCustomLessons);
    // Before the first frame nothing is refreshed here, since firstFrame() refreshes anyway.
    connect(&LocalizationService::instance(), &LocalizationService::changed, this, [this] {
        if (firstFrameDone_)
            refresh();
    });
}

void LessonListScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // firstFrameDone_ makes this set-up run on the first show only; later shows skip it.
    if (!firstFrameDone_) {
        firstFrameDone_ = true;
        // After the first frame, as the user sees the screen: progress, then the load report.
        QTimer::singleShot(0, this, &LessonListScreen::firstFrame);
        offerLessonsPending_ = true;
        // offerLessonsPending_ is raised before the delayed timer fires. The topChanged handler
        // below lowers it as soon as another screen becomes top, which cancels the offer.
        QTimer::singleShot(kOfferLessonsDelayMs, this, &LessonListScreen::offerLessonsAtFirstStart);
        if (Navigator* navigator = Navigator::of(this)) {
            connect(navigator, &Navigator::topChanged, this, [this](QWidget* top) {
                if (top == this)
                    returnedTo();
                else
                    offerLessonsPending_ = false;
            });
        }
    }
}

void LessonListScreen::firstFrame()
{
    refresh();
    LocalizationService& store = LocalizationService::instance();
    // While the lessons are pending, refresh() has shown the header with an empty list. This
    // method then runs a second time when lessonsLoaded fires, refreshing with the real lessons
    // before it reports errors.
    if (store.lessonsPending()) {
        // The report covers the whole load, so it waits for the lessons too.
        connect(&store, &LocalizationService::lessonsLoaded, this, &LessonListScreen::firstFrame,
                Qt::SingleShotConnection);
        return;
    }
    reportLoadErrors();
}

// Back from a lesson (or any screen above): progress may have changed, and a keyboard user
// carries on from the lesson they opened.
void LessonListScreen::returnedTo()
{
    refresh();
    // Focus moves to the list only when it has a valid current index; otherwise focus stays where
    // it is.
    if (list_->currentIndex().isValid())
        list_->setFocus(Qt::OtherFocusReason);
}

void LessonListScreen::refresh()
{
    const LocalizationService& store = LocalizationService::instance();
    // Asking a loading store for its lessons would wait for them; lessonsLoaded() brings them.
    const bool loading = store.lessonsPending();
    // While lessons are pending the list is empty, so totals, flags and the model are all computed
    // from zero lessons until the next refresh.
    const LocalizationService::LessonList lessons = loading ? LocalizationService::LessonList() : store.lessons();
    QList<int> scores;
    // calculate() returns the totals and also writes into scores, which the model takes together
    // with the lessons.
    totals_ = LessonProgress::calculate(lessons, &scores);
    contentFlags_ = LessonProgress::contentFlags(lessons);
    appBar_->setTitle(store.appTitle());
    header_->update(totals_.totalScore, totals_.totalPossible, totals_.totalXp);
    ShownText::setNamed(loading_, loading, QStringLiteral("Loading lessons"));
    model_->setLessons(lessons, scores);
    // The braces fill the drawer's State in field order: the two totals, hideExport, then
    // customSetActive from whether a custom base path is set, then the three content flags.
    drawer_->rebuild({totals_.totalScore, totals_.totalPossible, store.hideExport(),
                      store.customBasePath().has_value(), contentFlags_.hasTables,
                      contentFlags_.hasFlashCards, contentFlags_.hasMiniStories});
}

void LessonListScreen::reportLoadErrors()
{
    ErrorLoadingLessonsDialog::showLoggedErrors(this);
}

void LessonListScreen::showMessage(const QString& text)
{
    MessageBar::show(this, text);
}

// ---------------------------------------------------------------------------------------------
// Opening lessons

void LessonListScreen::navigateToLesson(const std::shared_ptr<Lesson>& lesson)
{
    if (lesson->isLocked)
        return;
    if (!lesson->isExamLesson()) {
        openLesson(lesson, std::nullopt);
        return;
    }
    // Exam lessons ask for the student's name first. The lesson opens only when the dialog emits
    // nameEntered, so dismissing it opens nothing. The lambda holds its own shared_ptr copy of the
    // lesson.
    auto* dialog = new ExamNameDialog(lesson->lessonName, lesson->examEmail.has_value(), this);
    connect(dialog, &ExamNameDialog::nameEntered, this,
            [this, lesson](const QString& name) { openLesson(lesson, name); });
    // open() shows the dialog without blocking, so this returns before any name is entered.
    dialog->open();
}

void LessonListScreen::openLesson(const std::shared_ptr<Lesson>& lesson, const std::optional<QString>& studentName)
{
    // Every open* slot follows this pattern: if no Navigator is found for this widget, the request
    // is ignored.
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new LessonDetailsScreen(lesson, studentName));
}

void LessonListScreen::openDictionary()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new DictionaryScreen);
}

void LessonListScreen::openGetLessons()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new GetLessonsScreen);
}

void LessonListScreen::offerLessonsAtFirstStart()
{
    // Only while the learner has opened nothing yet: one who went somewhere and came back has
    // chosen what to do.
    Navigator* navigator = Navigator::of(this);
    // All conditions must hold: nothing has been opened since the first show, a Navigator has this
    // screen on top, and no custom lesson set path is set. The flag is cleared either way, so the
    // offer is made at most once.
    if (offerLessonsPending_ && navigator && navigator->top() == this
        && !LocalizationService::instance().customBasePath())
        openGetLessons();
    offerLessonsPending_ = false;
}

void LessonListScreen::openSettings()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new SettingsScreen);
}

void LessonListScreen::openLessonEditor()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new LessonListEditorScreen);
}

void LessonListScreen::openAbout()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new AboutScreen);
}

void LessonListScreen::openAllTables()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new AllTablesScreen);
}

void LessonListScreen::openAllFlashcards()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new AllFlashcardsScreen);
}

void LessonListScreen::openAllMiniStories()
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new AllMiniStoriesScreen);
}

// ---------------------------------------------------------------------------------------------
// Lesson set actions

void LessonListScreen::resetAllScores()
{
    auto* dialog = new ConfirmDialog(uiString("reset_scores_confirm_title"), uiString("reset_scores_confirm_content"),
                                     uiString("unload_lessons_confirm_dialog_cancel"), uiString("reset_scores_confirm_confirm"),
                                     this);
    // finished fires for both answers, so the drawer, which the reset entry left open, is closed
    // after a cancel as well as after a confirmed reset.
    connect(dialog, &QDialog::finished, this, [this](int answer) {
        if (answer == QDialog::Accepted) {
            // Scores are reset in storage first; refresh() then recomputes progress and rebuilds
            // the drawer from it.
            StorageService::instance().resetAllScores();
            refresh();
            showMessage(uiString("scores_reset_success_snackbar"));
        }
        drawer_->closeDrawer();
    });
    dialog->open();
}

void LessonListScreen::applyOutcome(const LessonSetActions::Outcome& outcome)
{
    // Only a successful action changes the lesson set, so only then is the screen refreshed; the
    // message is shown in both cases.
    if (outcome.ok)
        refresh();
    showMessage(outcome.message);
    // Load errors get their own dialog on top of the message bar; copying them shows a
    // confirmation message.
    if (!outcome.loadErrors.isEmpty()) {
        auto* dialog = new ErrorLoadingLessonsDialog(outcome.loadErrors, this);
        connect(dialog, &ErrorLoadingLessonsDialog::copied, this,
                [this] { showMessage(QStringLiteral("Errors copied to clipboard")); });
        dialog->open();
    }
}

void LessonListScreen::loadLessonSets()
{
    // The picker reports through a callback that may run after this screen is gone. The QPointer
    // turns that case into a no-op, and an empty result is also a no-op.
    QPointer<LessonListScreen> self(this);
    PluginRegistry::active().filePicker().pickFileToOpen(
        this, uiString("load_lesson_sets_title"), {QStringLiteral("zip")}, [self](std::optional<QString> path) {
            if (!self || !path)
                return;
            self->openArchive(*path);
        });
}

void LessonListScreen::openArchive(const QString& path)
{
    applyOutcome(LessonSetActions::openArchive(path));
}

void LessonListScreen::exportLessonSets()
{
    // The archive is prepared before any picker is shown, so a failure is reported at once without
    // asking for a file.
    const LessonSetActions::PreparedExport prepared = LessonSetActions::prepareExport();
    if (!prepared.outcome.ok) {
        showMessage(prepared.outcome.message);
        return;
    }
    QPointer<LessonListScreen> self(this);
    // Copied into the callback so the bytes outlive this call; QByteArray is implicitly shared, so
    // the copy is cheap.
    const QByteArray archive = prepared.archive;
    PluginRegistry::active().filePicker().pickFileToSave(
        this, uiString("export_lessonsets_title"), LessonSetActions::kExportFileName,
        [self, archive](std::optional<QString> path) {
            if (!self)
                return;
            // Unlike loading, the result is passed on even when no path was chosen, and
            // finishExport() supplies the message shown.
            self->showMessage(LessonSetActions::finishExport(path, archive).message);
        });
}

void LessonListScreen::unloadCustomLessons()
{
    auto* dialog = new ConfirmDialog(uiString("reset_lessonsets_confirm_dialog_title"),
                                     uiString("reset_lessonsets_confirm_dialog_content"),
                                     uiString("unload_lessons_confirm_dialog_cancel"),
                                     uiString("reset_lessonsets_confirm_dialog_confirm"), this);
    // Only acceptance acts; a cancelled dialog leaves the custom set loaded.
    connect(dialog, &QDialog::accepted, this, [this] { applyOutcome(LessonSetActions::resetToBuiltInSet()); });
    dialog->open();
}
