#include "screens/table_list_screen.h"

#include "models/lesson.h"
#include "screens/table_details_screen.h"
#include "screens/widget_calling_screen.h"
#include "widgets/app_bar.h"
#include "widgets/navigator.h"
#include "widgets/table_card_list.h"

#include <QVBoxLayout>

TableListScreen::TableListScreen(QList<Table> tables, std::shared_ptr<Lesson> lesson, QWidget* parent)
    : QWidget(parent), tables_(std::move(tables)), lesson_(std::move(lesson))
{
    setObjectName(QStringLiteral("tableListScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* appBar = new AppBar(QStringLiteral("Tables"), this);
    appBar->showBackButton();
    connect(appBar, &AppBar::backRequested, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->goBack();
    });
    layout->addWidget(appBar);
    list_ = new TableCardList(TableCard::TitleStyle::PlainLine, QStringLiteral("No tables"), this);
    layout->addWidget(list_, 1);

    QStringList titles;
    titles.reserve(tables_.size());
    for (const Table& table : std::as_const(tables_))
        titles.append(table.title);
    list_->setTitles(titles);
    connect(list_, &TableCardList::openRequested, this, &TableListScreen::openTable);
    connect(list_, &TableCardList::tryItRequested, this, &TableListScreen::startDrill);
}

void TableListScreen::openTable(int index)
{
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new TableDetailsScreen(tables_, index, lesson_));
}

void TableListScreen::startDrill(int index)
{
    WidgetCallingScreen::showTableExerciseSetup(this, lesson_, TableDrillSource::single(tables_.at(index)));
}
