/*
 * Builds the scrolling page of one lesson from the sections it holds, skipping each section that
 * is absent or empty. Speak and clip activations from every section go to the shared speech and
 * audio services. The exercise tiles are the only part rebuilt after construction: on every later
 * show, and when an exam change alters what they display, a new grid takes the old grid's slot.
 * Tapping a tile resets that exercise's stored score and pushes its screen, starting the exam
 * timer on the first exercise opened. The exam itself starts just after the first show, and back
 * handling either drops a running exam or asks before leaving.
 */
#include "screens/lesson_details_screen.h"

#include "models/lesson.h"
#include "providers/exam_provider.h"
#include "screens/fill_in_the_blank_exercise_screen.h"
#include "screens/flashcard_screen.h"
#include "screens/hearing_exercise_screen.h"
#include "screens/match_exercise_screen.h"
#include "screens/mini_story_screen.h"
#include "screens/multiple_choice_exercise_screen.h"
#include "screens/rearrange_exercise_screen.h"
#include "screens/table_list_screen.h"
#include "screens/widget_calling_screen.h"
#include "services/audio_player_service.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "services/table_exercise_generator.h"
#include "services/tts_service.h"
#include "utils/icon_mapper.h"
#include "app_theme.h"
#include "widgets/app_bar.h"
#include "widgets/confirm_dialog.h"
#include "widgets/exam_clock_label.h"
#include "widgets/exercise_tile.h"
#include "widgets/exercise_tile_grid.h"
#include "widgets/flow_layout.h"
#include "widgets/mini_story_card.h"
#include "widgets/navigator.h"
#include "widgets/rich_text_view.h"
#include "widgets/table_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Looks the key up in the localization service, reading the key bytes as UTF-8.
QString uiString(const char* key)
{
    return LocalizationService::instance().getString(QString::fromUtf8(key));
}

// Makes a pointer-cursor button with a 20 px icon, coloured with the theme's primary colour in
// dark mode and white otherwise. The button text is also its accessible name.
QPushButton* iconButton(const QString& iconName, const QString& text, const QString& objectName)
{
    const QColor iconColor = AppTheme::isDark() ? AppTheme::kPrimary : QColor(Qt::white);
    auto* button = new QPushButton(IconMapper::uiIcon(iconName, iconColor, 20), text);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
}  // namespace

LessonDetailsScreen::LessonDetailsScreen(std::shared_ptr<Lesson> lesson, std::optional<QString> studentName,
                                         QWidget* parent)
    : QWidget(parent), lesson_(std::move(lesson)), studentName_(std::move(studentName))
{
    setObjectName(QStringLiteral("lessonDetailsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The trailing clock label is set to appear only once the exam timer has started.
    auto* appBar = new AppBar(lesson_->lessonName, this);
    appBar->showBackButton();
    appBar->addTrailingWidget(new ExamClockLabel(ExamClockLabel::ShowWhen::TimerStarted));
    // Back does nothing when the screen sits in no navigator.
    connect(appBar, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    // Every exam change reaches onExamChanged, which decides whether the tiles need rebuilding.
    connect(&ExamProvider::instance(), &ExamProvider::changed, this, &LessonDetailsScreen::onExamChanged);
    layout->addWidget(appBar);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("lessonPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    buildContent(column);
    // Pushed up by a stretch rather than aligned to the top: an aligned layout is given the height
    // of its size hint, which is too low for a table card whose title wraps or whose table scrolls.
    column->addStretch(1);
    // The page scrolls only vertically; a resizable widget lets the page take the viewport's
    // width, so its content wraps instead of running off the side.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);
}

// Static, so lambdas that capture only button data, as in addButtons, can call it.
void LessonDetailsScreen::speak(const QString& text)
{
    TtsService::instance().speak(text, LocalizationService::instance().teachingLanguage());
}

void LessonDetailsScreen::play(const QString& reference)
{
    AudioPlayerService::instance().play(reference);
}

// Each heading is followed by a thin horizontal divider.
void LessonDetailsScreen::addHeading(QVBoxLayout* column, const char* key)
{
    auto* heading = new QLabel(uiString(key));
    heading->setObjectName(QStringLiteral("sectionHeading"));
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 500;"));
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: rgba(128,128,128,90);"));
    column->addWidget(divider);
}

// Sections are added in a fixed order: content, tables, speak buttons, table collection,
// flashcards, mini stories, exercises. The stretch the constructor adds comes after all of them.
void LessonDetailsScreen::buildContent(QVBoxLayout* column)
{
    addHeading(column, "lesson_content_title");
    auto* content = new RichTextView(lesson_->mainContentHtml);
    content->setObjectName(QStringLiteral("lessonContent"));
    connect(content, &RichTextView::ttsActivated, this, &LessonDetailsScreen::speak);
    connect(content, &RichTextView::mp3Activated, this, &LessonDetailsScreen::play);
    column->addWidget(content);
    addTables(column);
    addButtons(column);
    addTableCollection(column);
    addFlashcards(column);
    addMiniStories(column);
    addExercises(column);
}

void LessonDetailsScreen::addTables(QVBoxLayout* column)
{
    // A missing or empty list adds nothing, not even its heading; every other section follows the
    // same rule.
    if (!lesson_->tables || lesson_->tables->isEmpty())
        return;
    column->addSpacing(12);
    addHeading(column, "tables_grammar_title");
    for (const Table& table : *lesson_->tables) {
        auto* view = new TableView(table);
        connect(view, &TableView::ttsActivated, this, &LessonDetailsScreen::speak);
        connect(view, &TableView::mp3Activated, this, &LessonDetailsScreen::play);
        column->addWidget(view);
        // A Try It button appears only under a table the generator can drill. The lambda holds its
        // own copy of the table.
        if (TableExerciseGenerator::canGenerateExercises(table)) {
            QPushButton* tryIt = iconButton(QStringLiteral("quiz"), uiString("table_try_it_button"),
                                            QStringLiteral("tableTryItButton"));
            column->addWidget(tryIt, 0, Qt::AlignHCenter);
            connect(tryIt, &QPushButton::clicked, this, [this, table] {
                WidgetCallingScreen::showTableExerciseSetup(this, lesson_, TableDrillSource::single(table));
            });
        }
    }
}

void LessonDetailsScreen::addTableCollection(QVBoxLayout* column)
{
    if (!lesson_->tableCollection || lesson_->tableCollection->isEmpty())
        return;
    const QList<Table>& tables = *lesson_->tableCollection;
    column->addSpacing(12);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // Stretches on both sides centre the one or two buttons in the row.
    row->addStretch(1);
    QPushButton* visit =
        iconButton(QStringLiteral("table_chart"), QStringLiteral("Visit Tables"), QStringLiteral("visitTablesButton"));
    row->addWidget(visit);
    // The list screen is given the collection as it is when tapped, together with the shared
    // lesson.
    connect(visit, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->push(new TableListScreen(*lesson_->tableCollection, lesson_));
    });
    // One Try It button serves the whole collection and is shown when at least one of its tables
    // can be drilled.
    if (std::any_of(tables.cbegin(), tables.cend(), &TableExerciseGenerator::canGenerateExercises)) {
        QPushButton* tryIt = iconButton(QStringLiteral("quiz"), uiString("table_collection_try_it_button"),
                                        QStringLiteral("tableCollectionTryItButton"));
        row->addWidget(tryIt);
        connect(tryIt, &QPushButton::clicked, this, [this] {
            WidgetCallingScreen::showTableExerciseSetup(this, lesson_,
                                                        TableDrillSource::collection(*lesson_->tableCollection));
        });
    }
    row->addStretch(1);
    column->addLayout(row);
}

void LessonDetailsScreen::addButtons(QVBoxLayout* column)
{
    if (!lesson_->buttons || lesson_->buttons->isEmpty())
        return;
    column->addSpacing(12);
    addHeading(column, "interactive_vocabulary_title");
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("speakButtons"));
    auto* flow = new FlowLayout(holder, 8);
    const QColor iconColor = AppTheme::isDark() ? AppTheme::kPrimary : QColor(Qt::white);
    for (const Button& button : *lesson_->buttons) {
        auto* push = new QPushButton(IconMapper::uiIcon(QStringLiteral("volume_up"), iconColor, 20),
                                     button.buttonName, holder);
        push->setObjectName(QStringLiteral("speakButton"));
        push->setAccessibleName(button.buttonName);
        push->setCursor(Qt::PointingHandCursor);
        // The lambda holds a copy of the button data. A non-empty clip reference is played;
        // otherwise the button's text is spoken.
        connect(push, &QPushButton::clicked, this, [button] {
            if (button.mp3 && !button.mp3->isEmpty())
                play(*button.mp3);
            else
                speak(button.tts);
        });
        flow->addWidget(push);
    }
    column->addWidget(holder);
}

void LessonDetailsScreen::addFlashcards(QVBoxLayout* column)
{
    if (!lesson_->flashCards || lesson_->flashCards->isEmpty())
        return;
    column->addSpacing(12);
    const QColor iconColor = AppTheme::isDark() ? AppTheme::kPrimary : QColor(Qt::white);
    auto* button = new QPushButton(IconMapper::uiIcon(QStringLiteral("style"), iconColor, 18), QStringLiteral("Flashcards"));
    button->setObjectName(QStringLiteral("flashcardsButton"));
    // The icon size is set to match the 18 px icon, which is smaller than the other buttons'
    // icons.
    button->setIconSize(QSize(18, 18));
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->push(new FlashcardScreen(*lesson_->flashCards));
    });
    column->addWidget(button, 0, Qt::AlignHCenter);
}

void LessonDetailsScreen::addMiniStories(QVBoxLayout* column)
{
    if (!lesson_->miniStories || lesson_->miniStories->isEmpty())
        return;
    column->addSpacing(12);
    addHeading(column, "mini_stories_title");
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("miniStoryStrip"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (const MiniStory& story : *lesson_->miniStories) {
        auto* card = new MiniStoryCard(story.title, strip);
        // The story is copied into the lambda, so each card opens its own story.
        connect(card, &MiniStoryCard::clicked, this, [this, story] {
            if (Navigator* navigator = Navigator::of(this))
                navigator->push(new MiniStoryScreen(story));
        });
        row->addWidget(card);
    }
    row->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("miniStoryStripScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height fits one card plus the horizontal scroll bar, so the cards scroll sideways with
    // room left for the bar.
    scroll->setFixedHeight(MiniStoryCard::kSize + scroll->horizontalScrollBar()->sizeHint().height());
    scroll->setWidget(strip);
    column->addWidget(scroll);
}

void LessonDetailsScreen::addExercises(QVBoxLayout* column)
{
    if (lesson_->exercises.isEmpty())
        return;
    column->addSpacing(12);
    addHeading(column, "practice_exercises_title");
    // The column is kept so rebuildTiles can swap the grid in place. With no exercises it stays
    // null and no grid is built, so later shows and exam changes skip the rebuild.
    exercisesColumn_ = column;
    rebuildTiles();
}

void LessonDetailsScreen::rebuildTiles()
{
    // Each rebuild makes a whole new grid and records the exam mode and completed set it was drawn
    // with; onExamChanged compares against these.
    auto* grid = new ExerciseTileGrid;
    const StorageService& storage = StorageService::instance();
    const ExamProvider& exam = ExamProvider::instance();
    tilesInExamMode_ = isExamMode();
    tilesCompleted_ = exam.completedExercises();
    for (int index = 0; index < lesson_->exercises.size(); ++index) {
        const Exercise& exercise = lesson_->exercises.at(index);
        const qsizetype questions = exercise.questions.size();
        ExerciseTile::Mark mark = ExerciseTile::Mark::None;
        // In exam mode, a tile is marked only by completion in the running exam. Outside it, a
        // stored score of at least the question count marks it finished: 10 of 10 is finished, 9
        // of 10 is not. An exercise with no questions is never marked.
        if (tilesInExamMode_) {
            if (exam.isCompleted(lesson_->lessonId, index))
                mark = ExerciseTile::Mark::DoneInExam;
        } else if (questions > 0 && storage.getExerciseScore(lesson_->lessonId, index) >= questions) {
            mark = ExerciseTile::Mark::Finished;
        }
        auto* tile = new ExerciseTile(exercise.type, exercise.title, mark);
        // The index is captured by value, so each tile opens its own exercise.
        connect(tile, &ExerciseTile::clicked, this, [this, index] { navigateToExercise(index); });
        grid->addTile(tile);
    }
    // The new grid takes the old grid's place in the layout, above the stretch, and the old grid
    // is deleted at once.
    if (exerciseGrid_) {
        exercisesColumn_->replaceWidget(exerciseGrid_, grid);
        delete exerciseGrid_;
    } else {
        exercisesColumn_->addWidget(grid);
    }
    exerciseGrid_ = grid;
}

bool LessonDetailsScreen::isExamMode() const
{
    return lesson_->isExamLesson() && ExamProvider::instance().isRunning();
}

void LessonDetailsScreen::onExamChanged()
{
    // Rebuilds only when the exam mode or the set of completed exercises differs from what the
    // tiles were drawn with.
    if (exerciseGrid_ && (isExamMode() != tilesInExamMode_ || ExamProvider::instance().completedExercises() != tilesCompleted_))
        rebuildTiles();
}

QWidget* LessonDetailsScreen::createExerciseScreen(const std::shared_ptr<Lesson>& lesson, const Exercise& exercise)
{
    switch (exercise.type) {
    case ExerciseType::fill:
        return new FillInTheBlankExerciseScreen(lesson, exercise);
    case ExerciseType::options:
        return new MultipleChoiceExerciseScreen(lesson, exercise);
    case ExerciseType::match:
        return new MatchExerciseScreen(lesson, exercise);
    case ExerciseType::rearrange:
        return new RearrangeExerciseScreen(lesson, exercise);
    case ExerciseType::hearing:
        return new HearingExerciseScreen(lesson, exercise);
    }
    // Reached only for a type value outside the listed cases; navigateToExercise then pushes
    // nothing.
    return nullptr;
}

void LessonDetailsScreen::navigateToExercise(int index)
{
    // An index outside the exercise list is ignored.
    if (index < 0 || index >= lesson_->exercises.size())
        return;
    ExamProvider& exam = ExamProvider::instance();
    // A finished exercise of the running exam cannot be taken again.
    if (isExamMode() && exam.isCompleted(lesson_->lessonId, index))
        return;
    // The first exercise opened in a running exam of this lesson starts the timer; later openings
    // find it already started.
    if (lesson_->isExamLesson() && exam.isRunning() && !exam.isTimerStarted())
        exam.startTimer(this);
    // The stored score is reset before each opening, so an exercise's score starts again from zero
    // on every attempt.
    StorageService::instance().resetExerciseScore(lesson_->lessonId, index);
    Navigator* navigator = Navigator::of(this);
    // A screen is pushed only when both a navigator and a screen for the type exist.
    if (QWidget* screen = createExerciseScreen(lesson_, lesson_->exercises.at(index)); navigator && screen)
        navigator->push(screen);
}

bool LessonDetailsScreen::handleBack()
{
    ExamProvider& exam = ExamProvider::instance();
    // Outside exam mode nothing happens here and false is returned.
    if (!isExamMode())
        return false;
    if (!exam.isTimerStarted()) {
        // No exercise opened yet: leaving simply drops the exam, so none stays running.
        exam.resetExam();
        return false;
    }
    // Once the timer runs, leaving needs confirmation: the dialog is opened without blocking and
    // true is returned at once.
    auto* dialog = new ConfirmDialog(uiString("exam_leave_dialog_title"), uiString("exam_leave_dialog_content"),
                                     uiString("exam_leave_dialog_cancel"), uiString("exam_leave_dialog_leave"), this);
    dialog->setObjectName(QStringLiteral("examLeaveDialog"));
    // The dialog deletes itself when closed, whichever button closed it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] {
        ExamProvider::instance().resetExam();
        // The exam is dropped on confirm, but the screen is popped only if it is still on top, so
        // another screen pushed meanwhile is not removed.
        if (Navigator* navigator = Navigator::of(this); navigator && navigator->top() == this)
            navigator->pop();
    });
    dialog->open();
    return true;
}

void LessonDetailsScreen::startExamAfterFirstFrame()
{
    // Only an exam lesson opened with a student name starts an exam.
    if (!lesson_->isExamLesson() || !studentName_)
        return;
    // Started once the screen has been drawn, as the learner sees the lesson appear.
    QTimer::singleShot(0, this, [this] { ExamProvider::instance().startExam(lesson_, *studentName_); });
}

void LessonDetailsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first show only starts the exam; each later show rebuilds the tiles.
    if (!shownBefore_)
        startExamAfterFirstFrame();
    // Coming back from an exercise: the tiles show the new scores.
    if (shownBefore_ && exerciseGrid_)
        rebuildTiles();
    shownBefore_ = true;
}
