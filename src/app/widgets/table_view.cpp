/*
 * Builds a grammar-table card: a title view, one heading view per column, then a RichTextView per
 * data cell, placed into a TableGrid inside a sideways scroll area. Rows are normalized to the
 * column count and kept in rows_; buildRows makes cell widgets into pending_, placePendingRows
 * puts them in the grid and emits rowsAdded, and buildRemainingRows repeats both on zero-delay
 * timers until all rows are placed. Then rows_ is cleared, which is what isComplete() checks.
 */
#include "widgets/table_view.h"

#include "app_theme.h"
#include "widgets/horizontal_scroll_area.h"
#include "widgets/rich_text_view.h"
#include "widgets/table_grid.h"

#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Caps each cell's height through cellOptions' maxHeight.
constexpr int kCellHeight = 50;
constexpr int kTitleToGrid = 8;

RichTextView::Options titleOptions()
{
    RichTextView::Options options;
    options.fontPixelSize = 22;
    options.fontWeight = QFont::Bold;
    options.paragraphMargins = false;
    options.textColor = AppTheme::kPrimary;
    // Only the title speaks its visible text; headings and cells leave this off.
    options.ttsSpeaksInnerText = true;
    return options;
}

RichTextView::Options headingOptions()
{
    RichTextView::Options options;
    options.fontPixelSize = 16;
    options.fontWeight = QFont::Bold;
    options.paragraphMargins = false;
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
} // namespace

QList<QList<TableCell>> TableView::normalizedRows(const Table& table)
{
    // With 3 columns, a row of 5 cells keeps its first 3, and a row of 1 gets 2 default cells
    // appended.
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

TableView::TableView(const Table& table, QWidget* parent) : QFrame(parent), grid_(new TableGrid)
{
    setObjectName(QStringLiteral("tableView"));
    setProperty("card", true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(kTitleToGrid);
    if (!table.title.isEmpty()) {
        auto* title = new RichTextView(table.title, titleOptions(), this);
        title->setObjectName(QStringLiteral("tableTitle"));
        forward(title);
        layout->addWidget(title);
    }

    const RichTextView::Options heading = headingOptions();
    for (int column = 0; column < table.columns.size(); ++column) {
        auto* view = new RichTextView(table.columns.at(column), heading, grid_);
        view->setObjectName(QStringLiteral("tableHeading"));
        forward(view);
        grid_->addHeading(column, view);
    }
    rows_ = normalizedRows(table);
    // The first rowsPerBatch() * kBatchesAtOnce rows are built and placed synchronously;
    // rowsPerBatch and placePendingRows read rows_.first(), so this runs only when there is a row.
    if (!rows_.isEmpty()) {
        buildRows(rowsPerBatch() * kBatchesAtOnce);
        placePendingRows();
    }
    // With rows left, the rest continue from the event loop; otherwise rows_ is emptied at once,
    // also for a table without rows, so isComplete() is true straight away.
    if (builtRows_ < rows_.size())
        QTimer::singleShot(0, this, &TableView::buildRemainingRows);
    else
        rows_.clear();
    auto* scroll = new HorizontalScrollArea(grid_, this);
    scroll->setObjectName(QStringLiteral("tableScroll"));
    layout->addWidget(scroll);
}

void TableView::buildRows(int count)
{
    const RichTextView::Options cell = cellOptions();
    // Clamped to the rows left, so the last batch may be short.
    const int end = qMin(int(rows_.size()), builtRows_ + count);
    for (int row = builtRows_; row < end; ++row) {
        const QList<TableCell>& cells = rows_.at(row);
        for (int column = 0; column < cells.size(); ++column) {
            auto* view = new RichTextView(cells.at(column).content, cell, grid_);
            view->setObjectName(QStringLiteral("tableCell"));
            forward(view);
            // Styled and measured now, in its batch, rather than all together when they are placed.
            view->ensurePolished();
            view->minimumSizeHint();
            pending_.append(view);
        }
    }
    builtRows_ = end;
}

void TableView::placePendingRows()
{
    // Showing a widget inside a shown one lays the parent out at once, each time; with the grid's
    // layout switched off meanwhile, it is laid out once for the whole batch.
    QLayout* layout = grid_->layout();
    layout->setEnabled(false);
    const int columns = int(rows_.first().size());
    const int first = placedRows_;
    // Pending views are in row order, so with 3 columns the view at index 7 lands in row first +
    // 2, column 1.
    for (int index = 0; index < pending_.size(); ++index) {
        RichTextView* view = pending_.at(index);
        grid_->addCell(first + index / columns, index % columns, view);
        // A hidden grid shows these children when it is shown itself.
        if (grid_->isVisible())
            view->show();
    }
    layout->setEnabled(true);
    layout->activate();
    placedRows_ = builtRows_;
    pending_.clear();
    Q_EMIT rowsAdded(first, placedRows_ - first);
}

void TableView::buildRemainingRows()
{
    buildRows(rowsPerBatch());
    placePendingRows();
    if (builtRows_ < rows_.size()) {
        QTimer::singleShot(0, this, &TableView::buildRemainingRows);
        return;
    }
    rows_.clear();
}

int TableView::rowsPerBatch() const
{
    // Cells per batch divided by the column count: 600 / 4 columns gives 150 rows; the result is
    // at least one row, and a table with no columns counts as one column.
    return qMax(1, int(kCellsPerBatch / qMax<qsizetype>(1, rows_.first().size())));
}

void TableView::forward(QWidget* richText)
{
    // Every caller passes a RichTextView, so the cast holds.
    auto* view = static_cast<RichTextView*>(richText);
    connect(view, &RichTextView::ttsActivated, this, &TableView::ttsActivated);
    connect(view, &RichTextView::mp3Activated, this, &TableView::mp3Activated);
}
