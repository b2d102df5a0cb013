/*
 * Serves the home screen's lessons as rows, with a score list kept parallel to the lesson list,
 * index for index. setLessons is the only writer: it rereads the localized score label, then
 * either refreshes the existing rows or resets the model. data and flags reach a lesson through
 * lessonAt, which yields null for out-of-range rows, so both answer empty there.
 */
#include "widgets/lesson_list_model.h"

#include "models/lesson.h"
#include "services/localization_service.h"

LessonListModel::LessonListModel(QObject* parent) : QAbstractListModel(parent) {}

void LessonListModel::setLessons(const QList<std::shared_ptr<Lesson>>& lessons, const QList<int>& scores)
{
    Q_ASSERT(lessons.size() == scores.size());
    scoreLabel_ = LocalizationService::instance().getString(QStringLiteral("score_display"));
    // The lists compare by pointer, so only the same Lesson objects in the same order count as
    // unchanged. An empty list always resets, since index(0) to index(-1) would be no range.
    if (lessons == lessons_ && !lessons.isEmpty()) {
        scores_ = scores;
        // With no role list the change covers every role, so scores, progress and score texts all
        // repaint.
        Q_EMIT dataChanged(index(0), index(static_cast<int>(lessons_.size()) - 1));
        return;
    }
    beginResetModel();
    lessons_ = lessons;
    scores_ = scores;
    endResetModel();
}

std::shared_ptr<Lesson> LessonListModel::lessonAt(int row) const
{
    if (row < 0 || row >= lessons_.size())
        return nullptr;
    return lessons_.at(row);
}

int LessonListModel::rowOf(const QString& lessonId) const
{
    for (int row = 0; row < lessons_.size(); ++row) {
        if (lessons_.at(row)->lessonId == lessonId)
            return row;
    }
    return -1;
}

int LessonListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lessons_.size());
}

Qt::ItemFlags LessonListModel::flags(const QModelIndex& index) const
{
    const std::shared_ptr<Lesson> lesson = lessonAt(index.row());
    if (!index.isValid() || !lesson || lesson->isLocked)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant LessonListModel::data(const QModelIndex& index, int role) const
{
    const std::shared_ptr<Lesson> lesson = index.isValid() ? lessonAt(index.row()) : nullptr;
    if (!lesson)
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return lesson->lessonName;
    case Qt::AccessibleDescriptionRole:
        return accessibleDescription(row);
    case IconNameRole:
        return lesson->iconName;
    case DescriptionRole:
        return lesson->shortDescription;
    case ScoreRole:
        return scores_.at(row);
    case TotalScoreRole:
        return lesson->totalScore();
    case ProgressRole: {
        const int total = lesson->totalScore();
        // A total below 1 gives 0.0 instead of dividing; a score of 3 out of a total of 4 gives
        // 0.75.
        return total < 1 ? 0.0 : static_cast<double>(scores_.at(row)) / total;
    }
    case ScoreTextRole:
        return scoreText(row);
    case XpRole:
        return lesson->xp;
    case LockedRole:
        return lesson->isLocked;
    case ExamRole:
        return lesson->isExamLesson();
    case LessonIdRole:
        return lesson->lessonId;
    default:
        return {};
    }
}

QString LessonListModel::scoreText(int row) const
{
    // With the label "Score", a score of 3 and a total of 10, this reads "Score 3 / 10".
    return QStringLiteral("%1 %2 / %3").arg(scoreLabel_).arg(scores_.at(row)).arg(lessons_.at(row)->totalScore());
}

// What the card shows besides the name, in reading order.
QString LessonListModel::accessibleDescription(int row) const
{
    const Lesson& lesson = *lessons_.at(row);
    QStringList parts;
    if (!lesson.shortDescription.isEmpty())
        parts.append(lesson.shortDescription);
    // Locked lessons leave out both the score and the XP; an unlocked lesson with no XP leaves out
    // only the XP part.
    if (lesson.isLocked) {
        parts.append(QStringLiteral("Locked"));
    } else {
        parts.append(scoreText(row));
        if (lesson.xp > 0)
            parts.append(QStringLiteral("XP: %1").arg(lesson.xp));
    }
    return parts.join(QStringLiteral(", "));
}
