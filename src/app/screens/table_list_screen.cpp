/*
 * Builds the list of a lesson's tables: an app bar with a back button, a list view fed with each
 * table's title, and a "No tables" label that takes the list's place when there are none. The list
 * reports a row index, which is used to index the same tables_ list the titles came from, so a row
 * and its table line up because titles are appended in table order. Opening a row pushes a details
 * screen with the chosen index, and the play action hands that one table to the drill set-up.
 */
#include "screens/table_list_screen.h"

#include "models/lesson.h"
#include "screens/table_details_screen.h"
#include "screens/widget_calling_screen.h"
#include "widgets/app_bar.h"
#include "widgets/navigator.h"
#include "widgets/table_list_model.h"
#include "widgets/table_list_view.h"

#include <QLabel>
#include <QVBoxLayout>

TableListScreen::TableListScreen(QList<Table> tables, std::shared_ptr<Lesson> lesson, QWidget* parent)
    : QWidget(parent), tables_(std::move(tables)), lesson_(std::move(lesson)),
      model_(new TableListModel(this)),
      list_(new TableListView(TableListDelegate::TitleStyle::PlainLine, this)),
      emptyText_(new QLabel(QStringLiteral("No tables"), this))
{
    setObjectName(QStringLiteral("tableListScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* appBar = new AppBar(QStringLiteral("Tables"), this);
    appBar->showBackButton();
    connect(appBar, &AppBar::backRequested, this, [this] {
        // When no navigator is found for this screen, the back button does nothing.
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar);

    QStringList titles;
    titles.reserve(tables_.size());
    // std::as_const keeps the range-for from detaching the implicitly shared QList.
    for (const Table& table : std::as_const(tables_))
        titles.append(table.title);
    model_->setTitles(titles);
    list_->setAccessibleName(QStringLiteral("Tables"));
    list_->setModel(model_);
    connect(list_, &TableListView::openRequested, this, &TableListScreen::openTable);
    connect(list_, &TableListView::tryItRequested, this, &TableListScreen::startDrill);
    layout->addSpacing(4);
    layout->addWidget(list_, 1);

    emptyText_->setObjectName(QStringLiteral("emptyListText"));
    emptyText_->setProperty("secondary", true);
    emptyText_->setAlignment(Qt::AlignCenter);
    layout->addWidget(emptyText_, 1);
    // Exactly one of the list and the label is visible, and both were added with stretch 1, so the
    // visible one fills the space below the app bar.
    list_->setVisible(!tables_.isEmpty());
    emptyText_->setVisible(tables_.isEmpty());
    // On an empty model index(0, 0) is invalid, hence the check before making the first row
    // current.
    if (!tables_.isEmpty())
        list_->setCurrentIndex(model_->index(0, 0));
}

void TableListScreen::openTable(int index)
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new TableDetailsScreen(tables_, index, lesson_));
}

void TableListScreen::startDrill(int index)
{
    // The index is a row of the model built from tables_, so it picks the table whose title was
    // shown.
    WidgetCallingScreen::showTableExerciseSetup(this, lesson_, TableDrillSource::single(tables_.at(index)));
}
