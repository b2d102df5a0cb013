#pragma once

#include "models/flashcard.h"

#include <QAbstractListModel>
#include <QList>

// The flash cards of a list, one row each. The texts are lesson HTML: FrontRole, BackRole and
// NoteRole give them as written (NoteRole is invalid for a card without a note), while the display
// and accessible text is what a reader sees, the custom elements as their shown words.
class FlashcardListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        FrontRole = Qt::UserRole + 1,
        BackRole,
        NoteRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setFlashcards(QList<Flashcard> flashcards);
    const QList<Flashcard>& flashcards() const { return flashcards_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The text a reader sees in a card's front, back and note, one line each.
    static QString readableText(const Flashcard& card);

private:
    QList<Flashcard> flashcards_;
};
