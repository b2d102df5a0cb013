#pragma once

#include "models/table.h"

#include <QFrame>

// A grammar table as a card: its title, then a header row and the data rows, scrolling sideways
// when wider than the card. Rows shorter than the columns are filled with empty cells and longer
// ones are cut. Speech and sound in the title and cells are reported through the two signals.
class TableView : public QFrame {
    Q_OBJECT

public:
    explicit TableView(const Table& table, QWidget* parent = nullptr);

    // The rows as shown: every row exactly as long as the columns.
    static QList<QList<TableCell>> normalizedRows(const Table& table);

Q_SIGNALS:
    void ttsActivated(const QString& text);
    void mp3Activated(const QString& source);

private:
    QWidget* buildGrid(const Table& table);
    void forward(QWidget* richText);
};
