#pragma once

// The home screen's lesson list as tests reach it: the names its rows show and a click on the
// row of a lesson, as a learner clicks it.
#include "widgets/card_list_view.h"
#include "widgets/lesson_list_model.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

namespace HomeLessonList {

// The visible home list under root (the newest one when none is visible), or null.
inline CardListView* find(const QWidget* root)
{
    const QList<CardListView*> lists = root->findChildren<CardListView*>(QStringLiteral("lessonList"));
    for (auto it = lists.rbegin(); it != lists.rend(); ++it) {
        if ((*it)->isVisible())
            return *it;
    }
    return lists.isEmpty() ? nullptr : lists.last();
}

// The lesson names of the rows, top to bottom.
inline QStringList names(const QWidget* root)
{
    QStringList names;
    if (const CardListView* list = find(root)) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            names.append(list->model()->index(row, 0).data(Qt::DisplayRole).toString());
    }
    return names;
}

// Scrolls to the row of the lesson and clicks it; false when there is no such row.
inline bool click(const QWidget* root, const QString& lessonId)
{
    CardListView* list = find(root);
    const auto* model = list ? qobject_cast<const LessonListModel*>(list->model()) : nullptr;
    const int row = model ? model->rowOf(lessonId) : -1;
    if (row < 0)
        return false;
    const QModelIndex index = model->index(row);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    return true;
}

}  // namespace HomeLessonList
