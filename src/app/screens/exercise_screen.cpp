/*
 * Base widget for the exercise screens, wiring a QuestionLoop to a fixed frame: an app bar with a
 * back button and exam clock, a feedback banner, and a scroll area whose column receives one page
 * per question. The loop drives everything through signals: questionShown reaches the subclass's
 * setUpQuestion, changed first sets the banner and then calls refresh, and finished closes the
 * screen. The loop is started on the first show rather than in the constructor, and it is stopped
 * when the screen is destroyed or detached from its parent. Subclasses build each question inside
 * the page returned by startQuestionPage.
 */
#include "screens/exercise_screen.h"

#include "app_theme.h"
#include "models/lesson.h"
#include "services/localization_service.h"
#include "services/markup_text.h"
#include "services/tts_service.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/exam_clock_label.h"
#include "widgets/feedback_banner.h"
#include "widgets/navigator.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// loop_ reads lesson_ after it has been moved in. This works because lesson_ is declared before
// loop_ in the class, and members are initialised in declaration order whatever the list says.
// Reordering those fields would hand the loop an empty pointer.
ExerciseScreen::ExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise,
                               QuestionLoop::ScoreReset reset, QWidget* parent)
    : QWidget(parent),
      lesson_(std::move(lesson)),
      loop_(new QuestionLoop(lesson_, exercise, QuestionLoop::exerciseIndexOf(*lesson_, exercise), reset, this)),
      // A title may hold markup (a table drill's does); the heading renders it, the bar shows its text.
      appBar_(new AppBar(MarkupText::withoutTags(exercise.title), this)),
      banner_(new FeedbackBanner(this)),
      scroll_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("exerciseScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    appBar_->showBackButton();
    appBar_->addTrailingWidget(new ExamClockLabel(ExamClockLabel::ShowWhen::ExamRunning));
    // The null check lets a screen that sits in no navigator ignore the back button.
    connect(appBar_, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar_);
    layout->addWidget(banner_);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("exercisePage"));
    body_ = new QVBoxLayout(page);
    body_->setContentsMargins(16, 16, 16, 24);
    body_->setSpacing(16);
    body_->setAlignment(Qt::AlignTop);
    // A resizable widget stretches the page to the viewport's width, and with the horizontal bar
    // off, wide content wraps instead of scrolling sideways.
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidget(page);
    layout->addWidget(scroll_, 1);

    // A callback, so the loop asks the subclass for the text at the moment it speaks, not once
    // here.
    loop_->setAutoplayText([this] { return autoplayText(); });
    connect(loop_, &QuestionLoop::questionShown, this, [this](int index) { setUpQuestion(index); });
    connect(loop_, &QuestionLoop::changed, this, &ExerciseScreen::onLoopChanged);
    connect(loop_, &QuestionLoop::finished, this, &ExerciseScreen::closeScreen);
}

// loop_ is a child and would outlive this body until QObject's destructor. Stopping it now keeps
// it from emitting into a screen whose subclass part is already gone.
ExerciseScreen::~ExerciseScreen() { loop_->stop(); }

void ExerciseScreen::speak(const QString& text)
{
    TtsService::instance().speak(text, LocalizationService::instance().teachingLanguage());
}

QString ExerciseScreen::uiString(const char* key)
{
    return LocalizationService::instance().getString(QString::fromUtf8(key));
}

void ExerciseScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // showEvent fires again whenever the screen reappears, for example after a screen above it is
    // popped. The flag starts the loop only once.
    if (started_)
        return;
    started_ = true;
    // Started here and not in the constructor, because by the first show the subclass is fully
    // built. questionShown then reaches its setUpQuestion override and not a pure virtual.
    loop_->start();
    // Checked after start, so the empty state shows only when the loop found no questions to
    // present.
    if (loop_->isEmpty())
        showEmptyState();
}

bool ExerciseScreen::event(QEvent* event)
{
    // The navigator detaches a screen as it removes it; nothing pending may act after that.
    if (event->type() == QEvent::ParentChange && !parentWidget())
        loop_->stop();
    return QWidget::event(event);
}

void ExerciseScreen::onLoopChanged()
{
    switch (loop_->result()) {
    case QuestionLoop::Result::Unset:
        banner_->hide();
        break;
    case QuestionLoop::Result::Correct:
        banner_->showVerdict(FeedbackBanner::Verdict::Correct, uiString("feedback_correct"));
        break;
    case QuestionLoop::Result::Wrong:
        banner_->showVerdict(FeedbackBanner::Verdict::Wrong, uiString(wrongAnswerKey()));
        break;
    }
    // refresh runs after the banner is set, so the subclass updates its widgets with the banner
    // already matching the verdict.
    refresh();
}

void ExerciseScreen::closeScreen()
{
    Navigator* navigator = Navigator::of(this);
    // Pops only when this screen is on top. A finished signal that arrives after another screen
    // was pushed over it must not pop that other screen.
    if (navigator && navigator->top() == this)
        navigator->pop();
}

QVBoxLayout* ExerciseScreen::startQuestionPage(int spacing)
{
    if (page_) {
        // Hidden at once so the old page does not sit beside the new one in body_ until the
        // deferred delete runs.
        page_->hide();
        page_->deleteLater();
    }
    page_ = new QWidget;
    page_->setObjectName(QStringLiteral("questionPage"));
    auto* column = new QVBoxLayout(page_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    body_->addWidget(page_);
    return column;
}

void ExerciseScreen::focusWhenShown(QWidget* control)
{
    // control is the timer's context, so if the control is deleted before the zero-delay call
    // runs, the call is dropped.
    QTimer::singleShot(0, control, [control] { control->setFocus(Qt::OtherFocusReason); });
}

QPushButton* ExerciseScreen::makeNextButton(QWidget* parent)
{
    const QString label = uiString("next_question_button");
    // The icon is the primary colour on a dark theme and white otherwise, matching the button's
    // filled style.
    auto* button = new QPushButton(IconMapper::uiIcon(QStringLiteral("arrow_forward"),
                                                      AppTheme::isDark() ? AppTheme::kPrimary : QColor(Qt::white), 20),
                                   label, parent);
    button->setObjectName(QStringLiteral("nextQuestionButton"));
    button->setMinimumSize(160, 40);
    button->setAccessibleName(label);
    button->setLayoutDirection(Qt::RightToLeft);  // the arrow after the text
    button->setCursor(Qt::PointingHandCursor);
    // Each next button calls the loop directly. The loop then emits questionShown, which replaces
    // the page holding this very button.
    connect(button, &QPushButton::clicked, loop_, &QuestionLoop::next);
    return button;
}

// Unlike makeNextButton, no click handler is connected here; the caller wires clicked to its own
// judging.
QPushButton* ExerciseScreen::makeCheckButton(const char* labelKey, const QString& iconName, QWidget* parent)
{
    const QString label = uiString(labelKey);
    auto* button = new QPushButton(
        IconMapper::uiIcon(iconName, AppTheme::isDark() ? AppTheme::kPrimary : QColor(Qt::white), 20), label, parent);
    button->setObjectName(QStringLiteral("checkButton"));
    button->setMinimumSize(160, 40);
    button->setAccessibleName(label);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void ExerciseScreen::showEmptyState()
{
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("emptyExerciseIcon"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(IconMapper::uiIcon(QStringLiteral("inbox"), AppTheme::secondaryTextColor(), 64).pixmap(64, 64));
    auto* text = new QLabel(QStringLiteral("This exercise has no questions yet."));
    text->setObjectName(QStringLiteral("emptyExerciseText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setProperty("secondary", true);
    text->setStyleSheet(QStringLiteral("font-size: 18px;"));
    // The fixed spacing moves the icon and text down from the top of the top-aligned body.
    body_->addSpacing(48);
    body_->addWidget(icon);
    body_->addWidget(text);
}
