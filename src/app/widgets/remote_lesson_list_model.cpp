/*
 * Holds the lesson list for a list view. It answers the display text and accessible text of each
 * row, and labels languages through the callback given at construction. Each row's photo is
 * decoded on first request and cached by row. setLessons swaps the list and clears that cache
 * inside one model reset.
 */
#include "widgets/remote_lesson_list_model.h"

#include "widgets/remote_lesson_card.h"

RemoteLessonListModel::RemoteLessonListModel(LanguageLabel languageLabel, QObject* parent)
    : QAbstractListModel(parent), languageLabel_(std::move(languageLabel))
{
}

void RemoteLessonListModel::setLessons(const QList<RemoteLesson>& lessons)
{
    beginResetModel();
    lessons_ = lessons;
    // The cache is keyed by row, so keeping it across a new list would show one lesson's photo on
    // another lesson's row.
    photos_.clear();
    endResetModel();
}

QString RemoteLessonListModel::languageLabelAt(int row) const
{
    return languageLabel_(lessons_.at(row).language);
}

QPixmap RemoteLessonListModel::photoAt(int row) const
{
    const auto cached = photos_.constFind(row);
    if (cached != photos_.cend())
        return *cached;
    const QPixmap photo = RemoteLessonCard::decodePhoto(lessons_.at(row).photoBase64);
    // A null result is cached as well, so a photo that fails to decode is not decoded again.
    photos_.insert(row, photo);
    return photo;
}

int RemoteLessonListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lessons_.size());
}

QVariant RemoteLessonListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lessons_.size())
        return {};
    const RemoteLesson& item = lessons_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return item.shortDescription;
    case Qt::AccessibleTextRole:
        return QStringLiteral("%1, %2, Author: %3").arg(item.shortDescription, languageLabelAt(index.row()), item.authorName);
    default:
        return {};
    }
}
