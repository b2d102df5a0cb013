/*
 * Holds a list of stories that setStories replaces wholesale, exposing each one as a flat row. The
 * title serves display, accessible text and tooltip, and the story's line count serves as the
 * accessible description.
 */
#include "widgets/mini_story_list_model.h"

void MiniStoryListModel::setStories(QList<MiniStory> stories)
{
    beginResetModel();
    stories_ = std::move(stories);
    endResetModel();
}

int MiniStoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(stories_.size());
}

QVariant MiniStoryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= stories_.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
        return stories_.at(index.row()).title;
    if (role == Qt::AccessibleDescriptionRole)
        return QStringLiteral("Mini story, %1 lines").arg(stories_.at(index.row()).lines.size());
    return {};
}
