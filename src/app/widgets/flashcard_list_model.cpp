/*
 * Holds the flash cards as one flat list and answers the view with them: the custom roles return
 * each part's lesson HTML unchanged, while the display and accessible roles return plain text made
 * by laying each part out in a RichTextDocument and joining the non-empty results line by line.
 * setFlashcards swaps the whole list inside one model reset.
 */
#include "widgets/flashcard_list_model.h"

#include "widgets/rich_text_document.h"

namespace {
QString readable(const QString& html)
{
    RichTextDocument document;
    document.setLessonHtml(html);
    return document.readableText().simplified();
}
} // namespace

void FlashcardListModel::setFlashcards(QList<Flashcard> flashcards)
{
    beginResetModel();
    flashcards_ = std::move(flashcards);
    endResetModel();
}

int FlashcardListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(flashcards_.size());
}

QString FlashcardListModel::readableText(const Flashcard& card)
{
    QStringList lines{readable(card.front), readable(card.back)};
    if (card.note)
        lines.append(readable(*card.note));
    // Drops parts whose readable text is empty, so a card with an empty back yields just its front
    // line and no blank line.
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

QVariant FlashcardListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= flashcards_.size())
        return {};
    const Flashcard& card = flashcards_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return readableText(card);
    case FrontRole:
        return card.front;
    case BackRole:
        return card.back;
    case NoteRole:
        return card.note ? QVariant(*card.note) : QVariant();
    default:
        return {};
    }
}
