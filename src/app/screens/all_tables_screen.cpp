/*
 * Shows the tables of all lessons, with a search field that filters them as the learner types. The
 * catalogue is built once from the lessons at construction. shown_ maps each visible row to its
 * catalogue position, so each row index from the list is translated through it before use. Rows
 * open a TableDetailsScreen over the filtered tables or start a drill for a single table. Down in
 * the search field moves to the list, and the field takes focus on the first show.
 */
#include "screens/all_tables_screen.h"

#include "app_theme.h"
#include "models/lesson.h"
#include "screens/lesson_details_screen.h"
#include "screens/table_details_screen.h"
#include "screens/widget_calling_screen.h"
#include "services/localization_service.h"
#include "utils/icon_mapper.h"
#include "widgets/app_bar.h"
#include "widgets/navigator.h"
#include "widgets/table_list_model.h"
#include "widgets/table_list_view.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

AllTablesScreen::AllTablesScreen(QWidget* parent)
    : QWidget(parent), catalogue_(LocalizationService::instance().lessons())
{
    setObjectName(QStringLiteral("allTablesScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* appBar = new AppBar(QStringLiteral("All Tables"), this);
    appBar->showBackButton();
    connect(appBar, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar);
    // Made after the app bar, so that Tab reaches them in the order they are shown.
    search_ = new QLineEdit(this);
    model_ = new TableListModel(this);
    list_ = new TableListView(TableListDelegate::TitleStyle::RichText, this);
    emptyText_ = new QLabel(QStringLiteral("No tables found"), this);

    auto* searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(12, 12, 12, 4);
    search_->setObjectName(QStringLiteral("searchField"));
    search_->setPlaceholderText(QStringLiteral("Search"));
    search_->setAccessibleName(QStringLiteral("Search"));
    search_->setClearButtonEnabled(true);
    search_->setMinimumHeight(44);
    search_->setStyleSheet(QStringLiteral("QLineEdit { font-size: 16px; padding: 4px 8px; }"));
    // A leading search icon inside the field, in the secondary text colour at size 24.
    search_->addAction(IconMapper::uiIcon(QStringLiteral("search"), AppTheme::secondaryTextColor(), 24),
                       QLineEdit::LeadingPosition);
    searchRow->addWidget(search_);
    layout->addLayout(searchRow);
    search_->installEventFilter(this);
    list_->setAccessibleName(QStringLiteral("All Tables"));
    list_->setModel(model_);
    layout->addWidget(list_, 1);
    emptyText_->setObjectName(QStringLiteral("emptyListText"));
    emptyText_->setProperty("secondary", true);
    emptyText_->setAlignment(Qt::AlignCenter);
    layout->addWidget(emptyText_, 1);

    connect(search_, &QLineEdit::textChanged, this, &AllTablesScreen::filter);
    connect(list_, &TableListView::openRequested, this, &AllTablesScreen::openTable);
    connect(list_, &TableListView::tryItRequested, this, &AllTablesScreen::startDrill);
    connect(list_, &TableListView::ttsActivated, this, &LessonDetailsScreen::speak);
    connect(list_, &TableListView::mp3Activated, this, &LessonDetailsScreen::play);
    // Fills the list at once with whatever the catalogue returns for an empty query, before the
    // first keystroke.
    filter(QString());
}

void AllTablesScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // After the navigator has given the focus to the screen's first control: the learner types at once.
    QTimer::singleShot(0, search_, [this] { search_->setFocus(Qt::OtherFocusReason); });
}

void AllTablesScreen::filter(const QString& text)
{
    // Rebuilt on every keystroke: row i of the model is entry shown_[i], so shown_ {3, 7} puts
    // entry 7 in row 1.
    shown_ = catalogue_.search(text);
    QStringList titles;
    titles.reserve(shown_.size());
    for (const qsizetype position : std::as_const(shown_))
        titles.append(catalogue_.entries().at(position).table.title);
    model_->setTitles(titles);
    const bool empty = titles.isEmpty();
    list_->setVisible(!empty);
    emptyText_->setVisible(empty);
    // Row 0 becomes current after every filter, so the first match is ready for the keyboard.
    if (!empty)
        list_->setCurrentIndex(model_->index(0, 0));
}

// The Down key leaves the search field for the first table shown, as in a search box with results.
bool AllTablesScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && model_->rowCount() > 0) {
        list_->setCurrentIndex(model_->index(0, 0));
        list_->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AllTablesScreen::openTable(int shownIndex)
{
    // All shown tables go to the details screen with the tapped position, so it receives the
    // filtered set in list order.
    QList<Table> tables;
    tables.reserve(shown_.size());
    for (const qsizetype position : std::as_const(shown_))
        tables.append(catalogue_.entries().at(position).table);
    // The lesson passed along is the one that owns the tapped table.
    const std::shared_ptr<Lesson>& lesson = catalogue_.entries().at(shown_.at(shownIndex)).lesson;
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new TableDetailsScreen(tables, shownIndex, lesson));
}

void AllTablesScreen::startDrill(int shownIndex)
{
    // Drills only the tapped table, with its own lesson, through the shared exercise setup.
    const TableWithLesson& entry = catalogue_.entries().at(shown_.at(shownIndex));
    WidgetCallingScreen::showTableExerciseSetup(this, entry.lesson, TableDrillSource::single(entry.table));
}
