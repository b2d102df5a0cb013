#pragma once

#include "models/remote_lesson.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <functional>

// The items of a lesson server list for a RemoteLessonListView. Photos are decoded when a row is
// first shown and kept, so a long list costs no decoding for rows nobody scrolls to.
class RemoteLessonListModel : public QAbstractListModel {
    Q_OBJECT

public:
    // The label shown for an item's language code.
    using LanguageLabel = std::function<QString(const QString& code)>;

    explicit RemoteLessonListModel(LanguageLabel languageLabel, QObject* parent = nullptr);

    void setLessons(const QList<RemoteLesson>& lessons);
    const QList<RemoteLesson>& lessons() const { return lessons_; }
    const RemoteLesson& lessonAt(int row) const { return lessons_.at(row); }
    QString languageLabelAt(int row) const;
    // The decoded photo of a row; null when it has none or it is not a picture.
    QPixmap photoAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: the short description. Accessible text: what the row's card says.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    LanguageLabel languageLabel_;
    QList<RemoteLesson> lessons_;
    mutable QHash<int, QPixmap> photos_;
};
