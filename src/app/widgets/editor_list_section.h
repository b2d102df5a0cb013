#pragma once

#include "widgets/editor_list_model.h"

#include <QWidget>

class EditorListView;
class QLabel;
class QToolButton;

// One list of an editor screen: a title row with an optional add button, the cards, and a text
// that stands in for the cards while there are none. A screen with one list lets it fill the
// screen; a screen with several stacks them on a scrolling page (setFitToContents).
//
//     auto* section = new EditorListSection("Exercises", "No exercises found.", "exercises");
//     section->addAddButton("Add Exercise");
//     connect(section, &EditorListSection::addRequested, ...);
//     connect(section->list(), &EditorListView::editRequested, ...);
//     section->setItems(rows);
class EditorListSection : public QWidget {
    Q_OBJECT

public:
    // An empty title leaves out the title row (unless an add button is added).
    EditorListSection(const QString& title, const QString& emptyText, const QString& objectName,
                      QWidget* parent = nullptr);

    QToolButton* addAddButton(const QString& tooltip);
    void setItems(QList<EditorListItem> items);
    // The section grows with its cards instead of scrolling them itself.
    void setFitToContents(bool fit);
    // Puts a widget (a form for a new entry, say) between the title row and the cards.
    void insertAboveList(QWidget* widget);

    EditorListView* list() const { return list_; }
    QLabel* emptyLabel() const { return empty_; }
    QLabel* titleLabel() const { return title_; }

Q_SIGNALS:
    void addRequested();

private:
    QString name_;
    QWidget* titleRow_;
    QLabel* title_;
    EditorListView* list_;
    QLabel* empty_;
    QString emptyText_;
};
