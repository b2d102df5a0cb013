#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <memory>

struct Lesson;

// The home screen's lessons as a list model: one row per lesson of the store, in the store's
// order, with the learner's score of each. Locked lessons are rows without Qt::ItemIsEnabled,
// so a CardListView shows them but never opens them.
class LessonListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        IconNameRole = Qt::UserRole + 1,  // QString
        DescriptionRole,                   // QString: the short description
        ScoreRole,                         // int: the sum of the lesson's stored exercise scores
        TotalScoreRole,                    // int: Lesson::totalScore()
        ProgressRole,                      // double 0..1: score / total score (0 when the total is below 1)
        ScoreTextRole,                     // QString: "score_display" + " " + score + " / " + total
        XpRole,                            // int
        LockedRole,                        // bool
        ExamRole,                          // bool
        LessonIdRole,                      // QString
    };

    explicit LessonListModel(QObject* parent = nullptr);

    // Shows these lessons with these scores (one per lesson, in the same order). The same
    // lessons in the same order only refresh the rows, so the view keeps its current row and
    // scroll position; any other list resets the model.
    void setLessons(const QList<std::shared_ptr<Lesson>>& lessons, const QList<int>& scores);
    std::shared_ptr<Lesson> lessonAt(int row) const;
    // The first row of the lesson with this id, or -1.
    int rowOf(const QString& lessonId) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString scoreText(int row) const;
    QString accessibleDescription(int row) const;

    QList<std::shared_ptr<Lesson>> lessons_;
    QList<int> scores_;
    QString scoreLabel_;  // the interface string "score_display" of the active locale
};
