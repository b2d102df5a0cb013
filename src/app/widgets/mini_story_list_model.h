/*
 * A flat list model that keeps its stories by value and replaces them all at once through
 * setStories, giving views one title per row.
 */
#pragma once

#include "models/mini_story.h"

#include <QAbstractListModel>
#include <QList>

// Mini stories, one row each, shown by their title.
class MiniStoryListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setStories(QList<MiniStory> stories);
    const QList<MiniStory>& stories() const { return stories_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<MiniStory> stories_;
};
