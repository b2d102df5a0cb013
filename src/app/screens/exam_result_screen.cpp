/*
 * Builds the result page of an exam and sends the result once. The constructor lays out the app
 * bar with a hidden sending indicator and a summary (student, verdict, score, time). Next comes
 * either a stretch for a pass or a scrolling list of mistake cards for a fail, then a button back
 * to the lesson list. The first showEvent starts ExamResultSender when the lesson has an exam
 * address; its finished signal hides the indicator and reports the outcome in a message bar.
 * isPassed decides both the verdict and the layout.
 */
#include "screens/exam_result_screen.h"

#include "app_theme.h"
#include "models/lesson.h"
#include "services/duration_text.h"
#include "services/localization_service.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// Looks up a localized string by key; the screen's captions are these strings, followed by the
// lesson or learner data.
QString text(const char* key) { return LocalizationService::instance().getString(QString::fromLatin1(key)); }

// Material green and red, lighter in the dark theme so they stay readable on its grey.
QColor passedColor() { return AppTheme::colors().successText; }
QColor failedColor() { return AppTheme::colors().errorText; }

// Texts from the lesson and the learner are shown as typed, never as markup.
QLabel* makeLabel(const QString& content, const QString& name, const QString& style)
{
    auto* label = new QLabel(content);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // Mouse selection lets the shown text be copied.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAccessibleName(content);
    label->setStyleSheet(style);
    return label;
}

QLabel* makeIcon(const QString& materialName, const QColor& color, int size, const QString& name)
{
    auto* icon = new QLabel;
    icon->setObjectName(name);
    // The icon is rendered at the size the label is fixed to, so it fills the label exactly.
    icon->setPixmap(IconMapper::uiIcon(materialName, color, size).pixmap(QSize(size, size)));
    icon->setFixedSize(size, size);
    return icon;
}

QFrame* makeMistakeCard(const QString& mistake)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("mistakeCard"));
    card->setProperty("card", true);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(16);
    // Top-aligned, so the icon stays by the first line when a long mistake wraps.
    row->addWidget(makeIcon(QStringLiteral("error"), failedColor(), 24, QStringLiteral("mistakeIcon")), 0,
                   Qt::AlignTop);
    row->addWidget(makeLabel(mistake, QStringLiteral("mistakeText"), QStringLiteral("font-size: 16px;")), 1);
    return card;
}
}  // namespace

ExamResultScreen::ExamResultScreen(ExamOutcome outcome, QWidget* parent)
    : QWidget(parent), outcome_(std::move(outcome)), appBar_(new AppBar(QString(), this)),
      sendingIndicator_(new QProgressBar), sender_(new ExamResultSender(this))
{
    setObjectName(QStringLiteral("examResultScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // No back arrow: leaving goes through the button at the bottom, back to the lesson list.
    const QString lessonName = outcome_.lesson ? outcome_.lesson->lessonName : QString();
    // With no lesson, the title is the localized prefix alone.
    appBar_->setTitle(text("exam_results_title") + lessonName);
    sendingIndicator_->setObjectName(QStringLiteral("sendingIndicator"));
    sendingIndicator_->setRange(0, 0);
    sendingIndicator_->setTextVisible(false);
    sendingIndicator_->setFixedSize(40, 4);
    sendingIndicator_->setAccessibleName(QStringLiteral("Sending the result"));
    sendingIndicator_->setStyleSheet(QStringLiteral(
        "QProgressBar { background: rgba(255,255,255,70); border: none; border-radius: 2px; }"
        "QProgressBar::chunk { background: #ffffff; border-radius: 2px; }"));
    appBar_->addTrailingWidget(sendingIndicator_);
    // Hidden until a send starts; setSending shows and hides it.
    sendingIndicator_->hide();
    layout->addWidget(appBar_);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(16, 24, 16, 16);
    column->setSpacing(0);
    buildSummary(column);
    // A pass gets a stretch that pushes the back button to the bottom; a fail gets the mistake
    // list, whose scroll area takes that stretch instead.
    if (isPassed())
        column->addStretch(1);
    else
        addMistakes(column);
    column->addSpacing(16);
    column->addWidget(makeBackButton());
    layout->addLayout(column, 1);

    // Connected before any send can start, since sending begins only at the first show.
    connect(sender_, &ExamResultSender::finished, this, &ExamResultScreen::showSendOutcome);
}

void ExamResultScreen::presentFrom(QObject* callingScreen, const ExamOutcome& outcome)
{
    // A caller that is not a widget, or a widget outside any navigator, shows nothing.
    auto* screen = qobject_cast<QWidget*>(callingScreen);
    if (Navigator* navigator = screen ? Navigator::of(screen) : nullptr)
        navigator->replaceAboveFirst(new ExamResultScreen(outcome));
}

bool ExamResultScreen::isPassed() const
{
    // No lesson, or a lesson without a pass mark, makes the mark 0, so any score from 0 up passes;
    // e.g. a score of 7 against a mark of 8 fails.
    const int passMark = outcome_.lesson ? outcome_.lesson->examPassedScore.value_or(0) : 0;
    return outcome_.score >= passMark;
}

void ExamResultScreen::buildSummary(QVBoxLayout* column)
{
    QLabel* student = makeLabel(text("exam_results_student") + outcome_.studentName, QStringLiteral("studentName"),
                                QStringLiteral("font-size: 24px; font-weight: bold;"));
    student->setAlignment(Qt::AlignCenter);
    column->addWidget(student);
    column->addSpacing(24);
    addVerdict(column);
    column->addSpacing(24);

    // Reads as the localized prefix and then, e.g., "7 / 10"; without a lesson the total is 0,
    // giving "7 / 0".
    const int totalScore = outcome_.lesson ? outcome_.lesson->totalScore() : 0;
    const QString scoreText = text("exam_results_your_score") + QString::number(outcome_.score)
                              + QStringLiteral(" / ") + QString::number(totalScore);
    const QString style = QStringLiteral("font-size: 18px;");
    QLabel* score = makeLabel(scoreText, QStringLiteral("scoreText"), style);
    score->setAlignment(Qt::AlignCenter);
    column->addWidget(score);
    column->addSpacing(8);
    QLabel* time = makeLabel(text("exam_results_time_taken") + DurationText::hoursMinutesSeconds(outcome_.timeTakenSeconds),
                             QStringLiteral("timeTakenText"), style);
    time->setAlignment(Qt::AlignCenter);
    column->addWidget(time);
}

void ExamResultScreen::addVerdict(QVBoxLayout* column)
{
    const bool passed = isPassed();
    // One colour serves both icon and text: the theme's success colour on a pass, its error colour
    // on a fail.
    const QColor color = passed ? passedColor() : failedColor();
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // Stretches on both sides center the icon and the text as a pair.
    row->addStretch(1);
    row->addWidget(makeIcon(passed ? QStringLiteral("check_circle") : QStringLiteral("cancel"), color, 32,
                            QStringLiteral("verdictIcon")));
    row->addWidget(makeLabel(text(passed ? "exam_results_passed" : "exam_results_failed"), QStringLiteral("verdictText"),
                             QStringLiteral("font-size: 22px; font-weight: bold; color: %1;").arg(color.name())));
    row->addStretch(1);
    column->addLayout(row);
}

void ExamResultScreen::addMistakes(QVBoxLayout* column)
{
    column->addSpacing(24);
    column->addWidget(makeLabel(text("exam_results_mistakes"), QStringLiteral("mistakesHeading"),
                                QStringLiteral("font-size: 18px; font-weight: 500;")));
    column->addSpacing(8);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("mistakeCards"));
    list->setAttribute(Qt::WA_StyledBackground);
    // The object-name selector keeps the transparent background from cascading into the cards
    // inside.
    list->setStyleSheet(QStringLiteral("QWidget#mistakeCards { background: transparent; }"));
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(8);
    cards->setAlignment(Qt::AlignTop);
    // One card per mistake, in the outcome's order.
    for (const QString& mistake : outcome_.mistakes)
        cards->addWidget(makeMistakeCard(mistake));

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("mistakesList"));
    scroll->setAccessibleName(text("exam_results_mistakes"));
    // Resizable, so the cards take the viewport's width and wrap their text instead of scrolling
    // sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

QPushButton* ExamResultScreen::makeBackButton()
{
    auto* button = new QPushButton(text("exam_results_back_to_lessons"));
    button->setObjectName(QStringLiteral("backToLessonsButton"));
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    button->setFocusPolicy(Qt::StrongFocus);
    // Enter activates it like Space, although the screen is no dialog.
    button->setAutoDefault(true);
    // Returns to the navigator's first screen; without a navigator the click does nothing.
    connect(button, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->popUntilFirst();
    });
    return button;
}

void ExamResultScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Guards against a second send when the screen is hidden and shown again.
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // An empty address still counts: only a lesson without one keeps its result to itself.
    if (outcome_.lesson && outcome_.lesson->examEmail)
        startSending();
}

void ExamResultScreen::startSending()
{
    // The indicator shows from here until finished arrives.
    setSending(true);
    sender_->send(outcome_);
}

void ExamResultScreen::showSendOutcome(ExamResultSender::Outcome kind, const QString& detail)
{
    setSending(false);
    switch (kind) {
    case ExamResultSender::Outcome::Delivered:
        MessageBar::show(this, text("exam_results_sent_success"));
        break;
    case ExamResultSender::Outcome::Refused:
        // Refused and Failed both append the sender's detail to a localized prefix; they differ
        // only in that prefix.
        MessageBar::show(this, text("exam_results_sent_failed_body") + detail);
        break;
    case ExamResultSender::Outcome::Failed:
        MessageBar::show(this, text("exam_results_sent_failed_exception") + detail);
        break;
    }
}

void ExamResultScreen::setSending(bool sending)
{
    // isSending reads this flag, which stays in step with the indicator.
    sending_ = sending;
    sendingIndicator_->setVisible(sending);
}
