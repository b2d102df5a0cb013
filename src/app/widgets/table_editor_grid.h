#pragma once

#include <QTableView>

class TableEditorModel;

// The cells of a table being edited, edited in place: typing, F2, Enter or a double click opens
// a cell; Tab and Shift+Tab move to the next and previous cell (editing on); Enter commits and
// moves down a row (to the top of the next column after the last row). The first row holds the
// column headings. currentRowChanged() tells which data row the cursor is on (-1: the headings
// or none), which the editor's Delete Row acts on.
class TableEditorGrid : public QTableView {
    Q_OBJECT

public:
    explicit TableEditorGrid(TableEditorModel* model, QWidget* parent = nullptr);

    TableEditorModel* tableModel() const { return model_; }
    // The data row of the current cell, -1 on the headings or without a current cell.
    int currentDataRow() const;
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }
    // Writes the cell being typed into, if any, to the model and closes it.
    void commitOpenEditor();

Q_SIGNALS:
    void currentDataRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void moveDown();

    TableEditorModel* model_;
};
