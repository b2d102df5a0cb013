/*
 * Holds the rows of an editor list and serves each row's title, subtitle, icon name and icon
 * colour through display, accessibility, tooltip and custom roles. setItems replaces the whole
 * list inside a model reset and records the largest subtitle line count, which the delegate and
 * view use as the single height for every row.
 */
#include "widgets/editor_list_model.h"

#include <algorithm>

namespace {
int linesOf(const QString& subtitle)
{
    if (subtitle.isEmpty())
        return 0;
    // For example, "a\nb\nc" contains two newlines, which counts as 3 lines and is capped to 2.
    return std::min<int>(static_cast<int>(subtitle.count(QLatin1Char('\n'))) + 1, EditorListModel::kMaxSubtitleLines);
}
}  // namespace

void EditorListModel::setItems(QList<EditorListItem> items)
{
    beginResetModel();
    items_ = std::move(items);
    subtitleLines_ = 0;
    for (const EditorListItem& item : items_)
        subtitleLines_ = std::max(subtitleLines_, linesOf(item.subtitle));
    endResetModel();
}

int EditorListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant EditorListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= items_.size())
        return {};
    const EditorListItem& item = items_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return item.title;
    case Qt::ToolTipRole:
        // An empty subtitle gives no tooltip at all rather than an empty one.
        return item.subtitle.isEmpty() ? QVariant() : QVariant(item.subtitle);
    case Qt::AccessibleDescriptionRole:
    case SubtitleRole:
        return item.subtitle;
    case IconNameRole:
        return item.iconName;
    case IconColorRole:
        return item.iconColor;
    default:
        return {};
    }
}
