/*
 * Serves the table titles as a flat, one-column model: the display and accessible text strip the
 * lesson HTML, while TitleHtmlRole returns it unchanged. setTitles replaces every title inside a
 * model reset, so views drop their rows and indexes.
 */
#include "widgets/table_list_model.h"

#include "services/markup_text.h"

void TableListModel::setTitles(QStringList titles)
{
    beginResetModel();
    titles_ = std::move(titles);
    endResetModel();
}

int TableListModel::rowCount(const QModelIndex& parent) const
{
    // Flat list: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant TableListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= titles_.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return MarkupText::withoutTags(titles_.at(index.row()));
    case Qt::AccessibleDescriptionRole:
        return QStringLiteral("Enter opens the table; Tab moves on to its play button, which starts a drill");
    case TitleHtmlRole:
        return titles_.at(index.row());
    default:
        return {};
    }
}
