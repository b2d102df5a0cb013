#include "widgets/table_view.h"

#include "app_theme.h"
#include "widgets/rich_text_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kCellHeight = 50;

RichTextView::Options titleOptions()
{
    RichTextView::Options options;
    options.fontPixelSize = 22;
    options.fontWeight = QFont::Bold;
    options.paragraphMargins = false;
    options.textColor = AppTheme::colors().primary;
    options.ttsSpeaksInnerText = true;
    return options;
}

RichTextView::Options cellOptions()
{
    RichTextView::Options options;
    options.fontPixelSize = 16;
    options.paragraphMargins = false;
    options.preserveWhiteSpace = true;
    options.maxHeight = kCellHeight;
    options.customElementPixelSize = 14;
    return options;
}
}  // namespace

QList<QList<TableCell>> TableView::normalizedRows(const Table& table)
{
    const qsizetype columns = table.columns.size();
    QList<QList<TableCell>> rows;
    rows.reserve(table.data.size());
    for (const QList<TableCell>& row : table.data) {
        QList<TableCell> shown = row.mid(0, columns);
        while (shown.size() < columns)
            shown.append(TableCell{});
        rows.append(shown);
    }
    return rows;
}

TableView::TableView(const Table& table, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("tableView"));
    setProperty("card", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    if (!table.title.isEmpty()) {
        auto* title = new RichTextView(table.title, titleOptions(), this);
        title->setObjectName(QStringLiteral("tableTitle"));
        forward(title);
        layout->addWidget(title);
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("tableScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildGrid(table));
    scroll->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    layout->addWidget(scroll);
}

QWidget* TableView::buildGrid(const Table& table)
{
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("tableGrid"));
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setHorizontalSpacing(0);
    cells->setVerticalSpacing(0);
    for (int column = 0; column < table.columns.size(); ++column) {
        auto* heading = new QLabel(table.columns[column], grid);
        heading->setObjectName(QStringLiteral("tableHeading"));
        heading->setStyleSheet(QStringLiteral("font-weight: bold; padding: 8px; background: rgba(33,150,243,26);"));
        cells->addWidget(heading, 0, column);
    }
    const QList<QList<TableCell>> rows = normalizedRows(table);
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            auto* cell = new RichTextView(rows[row][column].content, cellOptions(), grid);
            cell->setObjectName(QStringLiteral("tableCell"));
            cell->setContentsMargins(8, 4, 8, 4);
            forward(cell);
            cells->addWidget(cell, row + 1, column);
        }
    }
    return grid;
}

void TableView::forward(QWidget* richText)
{
    auto* view = static_cast<RichTextView*>(richText);
    connect(view, &RichTextView::ttsActivated, this, &TableView::ttsActivated);
    connect(view, &RichTextView::mp3Activated, this, &TableView::mp3Activated);
}
