/*
 * Provides an in-place cell editor for a TableEditorModel, whose model row 0 holds the column
 * headings. Enter on a cell that is not being edited opens it; when the delegate closes an editor
 * with the SubmitModelCache hint the cursor moves down, wrapping to the top of the next column
 * after the last row. Every change of current cell emits currentDataRowChanged with the model row
 * turned into a data row. commitOpenEditor lets callers save a cell that is still open without
 * triggering that move.
 */
#include "widgets/table_editor_grid.h"

#include "app_theme.h"
#include "widgets/table_editor_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

TableEditorGrid::TableEditorGrid(TableEditorModel* model, QWidget* parent) : QTableView(parent), model_(model)
{
    setObjectName(QStringLiteral("tableGrid"));
    setAccessibleName(QStringLiteral("Table cells"));
    setModel(model_);
    // AnyKeyPressed makes typing on a selected cell start editing it, replacing its text.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setWordWrap(false);
    horizontalHeader()->setDefaultSectionSize(160);
    horizontalHeader()->setMinimumSectionSize(80);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(36);
    // Fixed row heights keep every row at 36 px whatever the content.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: rgba(128,128,128,90); }"
                                 "QTableView::item:focus { border: 2px solid %1; }")
                      .arg(AppTheme::colors().focusRing.name()));
}

int TableEditorGrid::currentDataRow() const
{
    const QModelIndex current = currentIndex();
    // Model row 0 is the heading row and maps to -1; model row 3 maps to data row 2.
    return current.isValid() && current.row() > 0 ? TableEditorModel::dataRowOf(current.row()) : -1;
}

void TableEditorGrid::commitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // The open editor is taken to be the focus widget; the ancestor check stops a focused widget
    // outside the grid from being committed.
    QWidget* editor = QApplication::focusWidget();
    if (editor && isAncestorOf(editor)) {
        commitData(editor);
        // The base class is called with NoHint, bypassing this class's override, so committing
        // this way never moves the cursor down.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TableEditorGrid::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // While a cell is open, Enter goes to the base class and the editor instead, where it ends the
    // edit.
    if (enter && state() != QAbstractItemView::EditingState && currentIndex().isValid()) {
        edit(currentIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

// Enter in an open cell commits it (the delegate's SubmitModelCache hint) and goes down a row.
void TableEditorGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveDown();
}

void TableEditorGrid::moveDown()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    int row = current.row() + 1;
    int column = current.column();
    // Past the last row the cursor wraps: with 4 model rows and 3 columns, leaving (3, 2) goes to
    // (0, 0); std::max keeps the modulo away from zero when there are no columns.
    if (row >= model_->rowCount()) {
        row = 0;
        column = (column + 1) % std::max(model_->columnCount(), 1);
    }
    setCurrentIndex(model_->index(row, column));
}

void TableEditorGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    Q_EMIT currentDataRowChanged(currentDataRow());
}
