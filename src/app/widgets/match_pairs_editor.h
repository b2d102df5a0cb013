#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

// The pairs of a match question: one row per pair with "Left Item", "Right Item" and a red
// remove button, then "Add Pair". A row with only a right item is a distractor: a word of the
// bank that matches no left item.
class MatchPairsEditor : public QWidget {
    Q_OBJECT

public:
    using Pair = QPair<QString, QString>;

    explicit MatchPairsEditor(QWidget* parent = nullptr);

    // One row per entry of the longer list, the missing side empty.
    void setItems(const QStringList& left, const QStringList& right);
    QList<Pair> pairs() const;
    int rowCount() const { return static_cast<int>(rows_.size()); }
    QWidget* row(int index) const { return rows_.value(index); }
    QPushButton* addPairButton() const { return add_; }

    void addPair(const QString& left = QString(), const QString& right = QString());
    void removePair(int index);

    // Left items of the rows that have one, and their right items, then the right items of the
    // rows without a left item (the distractors); rows with neither are dropped. Texts trimmed.
    static QPair<QStringList, QStringList> itemsOf(const QList<Pair>& pairs);

Q_SIGNALS:
    void changed();

private:
    void renumber();

    QVBoxLayout* rowsLayout_;
    QList<QWidget*> rows_;
    QPushButton* add_;
};
