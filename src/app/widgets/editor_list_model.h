#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>

// One card of an editor's list: a title, an optional subtitle (up to two lines are shown) and
// an optional leading icon.
struct EditorListItem {
    QString title;
    QString subtitle;
    QString iconName;  // a name of the icon table; empty: no icon
    QColor iconColor;  // invalid: the primary colour
};

// The rows of an EditorListView.
class EditorListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { SubtitleRole = Qt::UserRole + 1, IconNameRole, IconColorRole };
    // Subtitles show at most this many lines.
    static constexpr int kMaxSubtitleLines = 2;

    using QAbstractListModel::QAbstractListModel;

    void setItems(QList<EditorListItem> items);
    const QList<EditorListItem>& items() const { return items_; }
    // The most subtitle lines any row shows (0 to 2); every row gets that height.
    int subtitleLines() const { return subtitleLines_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<EditorListItem> items_;
    int subtitleLines_ = 0;
};
