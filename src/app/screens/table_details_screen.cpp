/*
 * Shows one table of a list per page inside a scroll area, with a bottom bar for paging, the
 * position and Try it. showTable is the single path for every change of page: it updates the bar,
 * swaps the scroll area's page for a fresh one built by buildPage, attaches a swipe detector and
 * puts the page ahead of the bar in the Tab order. The arrow buttons, the Left and Right shortcuts
 * and swipes all end in showNext or showPrevious, which wrap with modular arithmetic. Pages are
 * rebuilt, never reused, and tableView_ points at the view of the latest page built.
 */
#include "screens/table_details_screen.h"

#include "app_theme.h"
#include "models/lesson.h"
#include "screens/lesson_details_screen.h"
#include "screens/widget_calling_screen.h"
#include "services/markup_text.h"
#include "services/table_exercise_generator.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/navigator.h"
#include "widgets/rich_text_view.h"
#include "widgets/swipe_detector.h"
#include "widgets/table_grid.h"
#include "widgets/table_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Builds an auto-raised icon button whose tooltip also serves as its accessible name; StrongFocus
// lets both Tab and a click give it focus.
QToolButton* barButton(const QString& icon, const QString& tooltip, const QString& objectName,
                       QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(IconMapper::uiIcon(icon, AppTheme::colors().primary, 28));
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Text options for the extra lines: 16 px text without paragraph margins.
RichTextView::Options stringOptions()
{
    RichTextView::Options options;
    options.fontPixelSize = 16;
    options.paragraphMargins = false;
    return options;
}
} // namespace

TableDetailsScreen::TableDetailsScreen(QList<Table> tables, int startIndex, std::shared_ptr<Lesson> lesson,
                                       QWidget* parent)
    : QWidget(parent), tables_(std::move(tables)), lesson_(std::move(lesson)),
      appBar_(new AppBar(QString(), this)), body_(new QScrollArea(this))
{
    setObjectName(QStringLiteral("tableDetailsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    appBar_->showBackButton();
    connect(appBar_, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar_);
    body_->setObjectName(QStringLiteral("tableDetailsBody"));
    body_->setWidgetResizable(true);
    body_->setFrameShape(QFrame::NoFrame);
    body_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body_->viewport()->installEventFilter(this);
    layout->addWidget(body_, 1);
    layout->addWidget(buildBottomBar());

    // Each key gets a shortcut with the WidgetWithChildrenShortcut context, so it fires only while
    // focus is in this screen or one of its children; Left calls showPrevious and Right calls
    // showNext.
    const auto arrowKey = [this](Qt::Key key, void (TableDetailsScreen::*step)()) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, step);
    };
    arrowKey(Qt::Key_Left, &TableDetailsScreen::showPrevious);
    arrowKey(Qt::Key_Right, &TableDetailsScreen::showNext);

    // Clamps the start into range: with three tables, 7 becomes 2 and -1 becomes 0. An empty list
    // still goes through showTable, so the bar is set to its empty state.
    showTable(tables_.isEmpty() ? 0 : qBound(0, startIndex, int(tables_.size()) - 1));
}

QWidget* TableDetailsScreen::buildBottomBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("tablePagingBar"));
    bar->setProperty("card", true);
    bar->setStyleSheet(QStringLiteral("QFrame#tablePagingBar { border-radius: 0; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    previous_ = barButton(QStringLiteral("arrow_back"), QStringLiteral("Previous"),
                          QStringLiteral("previousTableButton"), bar);
    tryIt_ =
        barButton(QStringLiteral("play_arrow"), QStringLiteral("Try it"), QStringLiteral("tryItButton"), bar);
    next_ = barButton(QStringLiteral("arrow_forward"), QStringLiteral("Next"),
                      QStringLiteral("nextTableButton"), bar);
    position_ = new QLabel(bar);
    position_->setObjectName(QStringLiteral("tablePosition"));
    position_->setStyleSheet(QStringLiteral("font-size: 16px;"));
    connect(previous_, &QToolButton::clicked, this, &TableDetailsScreen::showPrevious);
    connect(next_, &QToolButton::clicked, this, &TableDetailsScreen::showNext);
    connect(tryIt_, &QToolButton::clicked, this, &TableDetailsScreen::tryIt);
    // Evenly spaced: the same stretch before, between and after the controls.
    for (QWidget* control : {static_cast<QWidget*>(previous_), static_cast<QWidget*>(tryIt_),
                             static_cast<QWidget*>(position_), static_cast<QWidget*>(next_)}) {
        row->addStretch(1);
        row->addWidget(control);
    }
    row->addStretch(1);
    return bar;
}

QWidget* TableDetailsScreen::buildPage(const Table& table)
{
    // Built without a parent; setWidget in showTable hands it to the scroll area.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tablePage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    // Replaced on every page build, so tableView_ names the view of the page just built.
    tableView_ = new TableView(table, page);
    connect(tableView_, &TableView::ttsActivated, this, &LessonDetailsScreen::speak);
    connect(tableView_, &TableView::mp3Activated, this, &LessonDetailsScreen::play);
    column->addWidget(tableView_);
    // The strings card is added only when the table has a non-empty list of extra lines.
    if (table.strings && !table.strings->isEmpty())
        column->addWidget(buildStringsCard(*table.strings));
    // Pushed up by a stretch rather than aligned to the top: an aligned layout is given the height
    // of its size hint, which takes a title that wraps at the page's width for a single line.
    column->addStretch(1);
    return page;
}

QWidget* TableDetailsScreen::buildStringsCard(const QStringList& strings)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("tableStrings"));
    card->setProperty("card", true);
    auto* lines = new QVBoxLayout(card);
    lines->setContentsMargins(16, 16, 16, 16);
    lines->setSpacing(8);
    for (const QString& text : strings) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        auto* bullet = new QLabel(QStringLiteral("•"), card);
        bullet->setStyleSheet(QStringLiteral("font-size: 16px;"));
        bullet->setAccessibleName(QString());
        line->addWidget(bullet, 0, Qt::AlignTop);
        // Each line is a RichTextView whose tts and mp3 activations go to the same handlers as the
        // table view's.
        auto* view = new RichTextView(text, stringOptions(), card);
        view->setObjectName(QStringLiteral("tableString"));
        connect(view, &RichTextView::ttsActivated, this, &LessonDetailsScreen::speak);
        connect(view, &RichTextView::mp3Activated, this, &LessonDetailsScreen::play);
        line->addWidget(view, 1);
        lines->addLayout(line);
    }
    return card;
}

void TableDetailsScreen::showTable(int index)
{
    // index_ is set even when the list is empty, where it keeps the 0 passed by the constructor.
    index_ = index;
    const bool any = !tables_.isEmpty();
    previous_->setEnabled(any);
    next_->setEnabled(any);
    // The position is one-based: index 0 of 5 reads "1 / 5" and is named "Table 1 of 5" for screen
    // readers.
    position_->setText(any ? QStringLiteral("%1 / %2").arg(index_ + 1).arg(tables_.size()) : QString());
    position_->setAccessibleName(any ? QStringLiteral("Table %1 of %2").arg(index_ + 1).arg(tables_.size())
                                     : QString());
    // The && keeps tables_.at(index_) from being reached with an empty list; Try it shows only
    // when the generator can build exercises from this table.
    tryIt_->setVisible(any && TableExerciseGenerator::canGenerateExercises(tables_.at(index_)));
    // With no tables the screen stops here, so no page and no title is ever set.
    if (!any)
        return;
    const Table& table = tables_.at(index_);
    appBar_->setTitle(MarkupText::withoutTags(table.title));
    // The old page may be the one whose event led here, so it goes once that event is handled.
    if (QWidget* old = body_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    QWidget* page = buildPage(table);
    body_->setWidget(page);
    // The detector is a child of the page, so it goes with the page when a later showTable deletes
    // it. A rightward swipe calls showPrevious, a leftward one showNext, and any other direction
    // does nothing.
    auto* swipes = new SwipeDetector(page);
    connect(swipes, &SwipeDetector::swiped, this, [this](HorizontalSwipe::Direction direction) {
        if (direction == HorizontalSwipe::Direction::Rightward)
            showPrevious();
        else if (direction == HorizontalSwipe::Direction::Leftward)
            showNext();
    });
    placeBottomBarAfter(page);
    // A long table brings its later rows in batches; the swipe detector watches them as they come.
    connect(tableView_, &TableView::rowsAdded, page, [this, page] { placeBottomBarAfter(page); });
}

// The page's widgets are newer than the bottom bar; Tab goes through the table before the bar.
void TableDetailsScreen::placeBottomBarAfter(QWidget* page)
{
    // Chains page, previous, Try it and next; position_ is left out of the chain.
    QWidget::setTabOrder(page, previous_);
    QWidget::setTabOrder(previous_, tryIt_);
    QWidget::setTabOrder(tryIt_, next_);
}

void TableDetailsScreen::showNext()
{
    // Wraps to the first table: with three tables, index 2 goes to 0.
    if (!tables_.isEmpty())
        showTable(int((index_ + 1) % tables_.size()));
}

void TableDetailsScreen::showPrevious()
{
    // Adds the size before the modulo so the result is never negative: with three tables, index 0
    // goes to 2.
    if (!tables_.isEmpty())
        showTable(int((index_ - 1 + tables_.size()) % tables_.size()));
}

void TableDetailsScreen::tryIt()
{
    if (tables_.isEmpty())
        return;
    // The drill gets only the table on show, credited to the lesson the screen was opened with.
    WidgetCallingScreen::showTableExerciseSetup(this, lesson_, TableDrillSource::single(tables_.at(index_)));
}
