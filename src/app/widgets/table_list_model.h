#pragma once

#include <QAbstractListModel>
#include <QStringList>

// Tables in a list, one row each, known by their titles. A title is lesson HTML: TitleHtmlRole
// gives it as written, while the display and accessible text is the title without its tags, as
// list cards and title bars show it.
class TableListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        TitleHtmlRole = Qt::UserRole + 1,
    };

    using QAbstractListModel::QAbstractListModel;

    void setTitles(QStringList titles);
    const QStringList& titles() const { return titles_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList titles_;
};
