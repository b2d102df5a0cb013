#pragma once

#include "models/lesson.h"
#include "screens/editor/editor_screen.h"

#include <functional>

class EditorListSection;
class QFrame;
class QLabel;
class QVBoxLayout;

// The frame of the editors that change the lists of one lesson (exercises and their questions,
// buttons, flash cards, mini stories and their lines, tables). It keeps the lesson being edited,
// draws the "... for Lesson: <name>" heading, wires list sections to the screen's add, edit,
// delete and move actions, asks before anything is deleted, and writes every change the same
// way: a copy of the lesson with only the changed lists replaced, saved whole through the lesson
// set store (atomically) and read back, after which that copy is the lesson the screen works on.
class LessonItemsEditorScreen : public EditorScreen {
    Q_OBJECT

public:
    // What a list section does; an empty move keeps the list in its order.
    struct ListActions {
        std::function<void()> add;
        std::function<void(int row)> edit;
        std::function<void(int row)> remove;
        std::function<void(int from, int to)> move;
    };

    LessonItemsEditorScreen(Lesson lesson, QString locale, const QString& title, const QString& objectName,
                            QWidget* parent = nullptr);

    // The working lesson: as opened, then as last written or taken from the store.
    const Lesson& lesson() const { return lesson_; }
    const QString& locale() const { return locale_; }

protected:
    // "<prefix><lesson name>" in the headline style, then a divider.
    QLabel* addLessonHeading(QVBoxLayout* layout, const QString& prefix);
    EditorListSection* addListSection(QVBoxLayout* layout, const QString& title, const QString& emptyText,
                                      const QString& objectName, const QString& addTooltip, ListActions actions,
                                      int stretch = 1);

    // Writes the lesson with the given lists replaced and reads it back into the store. On
    // success the written lesson becomes the working lesson and the message, when given, is
    // shown; on failure the working lesson stays as it was and "Error saving lesson: ..." is
    // shown. Either way nothing is written half: the store replaces the file in one step.
    bool saveLessonChange(const LessonChanges& changes, const QString& successMessage = QString());

    // Writes `records` as the lesson's list `field`; when that worked they become `shown` and
    // the lists are redrawn. False (and `shown` unchanged) when the write failed.
    template <typename Record>
    bool commitList(std::optional<QList<Record>> LessonChanges::*field, QList<Record>& shown, QList<Record> records,
                    const QString& successMessage = QString())
    {
        LessonChanges changes;
        changes.*field = records;
        if (!saveLessonChange(changes, successMessage))
            return false;
        shown = std::move(records);
        refreshLists();
        return true;
    }

    // "Are you sure you want to delete "<name>"?" under dialogTitle; onConfirm runs on "Delete".
    void confirmDelete(const QString& dialogTitle, const QString& name, std::function<void()> onConfirm);

    // Asks first, then hands `records` without the row to commit (which writes and redraws).
    template <typename Record>
    void removeAfterAsking(const QList<Record>& records, int row, const QString& dialogTitle, const QString& name,
                           std::function<bool(QList<Record>)> commit)
    {
        if (row < 0 || row >= records.size())
            return;
        QList<Record> remaining = records;
        remaining.removeAt(row);
        confirmDelete(dialogTitle, name, [remaining, commit] { commit(remaining); });
    }

    // Hands `records` with one row moved to commit.
    template <typename Record>
    static void moveWithin(QList<Record> records, int from, int to, const std::function<bool(QList<Record>)>& commit)
    {
        if (from < 0 || from >= records.size() || to < 0 || to >= records.size() || from == to)
            return;
        records.move(from, to);
        commit(std::move(records));
    }

    // `records` with `record` at row, or appended when row is not a row of the list (a new entry).
    template <typename Record>
    static QList<Record> placed(QList<Record> records, int row, Record record)
    {
        if (row >= 0 && row < records.size())
            records[row] = std::move(record);
        else
            records.append(std::move(record));
        return records;
    }

    // The delete and move actions of a list of records: delete asks "<deleteTitle>" naming the
    // record, then commits the list without it and the message; move commits the moved list.
    template <typename Record>
    ListActions recordActions(QList<Record>& records, std::function<bool(QList<Record>, const QString&)> commit,
                              const QString& deleteTitle, const QString& deletedMessage,
                              std::function<QString(const Record&)> nameOf)
    {
        ListActions actions;
        actions.remove = [this, &records, commit, deleteTitle, deletedMessage, nameOf](int row) {
            if (row >= 0 && row < records.size())
                removeAfterAsking<Record>(records, row, deleteTitle, nameOf(records.at(row)),
                                          [commit, deletedMessage](QList<Record> rest) { return commit(std::move(rest), deletedMessage); });
        };
        actions.move = [&records, commit](int from, int to) {
            moveWithin<Record>(records, from, to, [commit](QList<Record> moved) { return commit(std::move(moved), QString()); });
        };
        return actions;
    }

    // The words of a list of records: its section and its delete question.
    struct RecordTexts {
        QString title;
        QString emptyText;
        QString objectName;
        QString addTooltip;
        QString deleteTitle;
        QString deletedMessage;  // empty: none
    };

    // A section for a list of records with every action: open(-1) adds, open(row) edits, delete
    // and move commit the changed list (see recordActions).
    template <typename Record>
    EditorListSection* addRecordSection(QVBoxLayout* layout, const RecordTexts& texts, QList<Record>& records,
                                        std::function<bool(QList<Record>, const QString&)> commit,
                                        std::function<QString(const Record&)> nameOf, std::function<void(int row)> open,
                                        int stretch = 1)
    {
        ListActions actions = recordActions<Record>(records, std::move(commit), texts.deleteTitle, texts.deletedMessage,
                                                    std::move(nameOf));
        actions.add = [open] { open(-1); };
        actions.edit = open;
        return addListSection(layout, texts.title, texts.emptyText, texts.objectName, texts.addTooltip, actions, stretch);
    }

    // Redraws what the screen shows from its records; called after every successful write.
    virtual void refreshLists() {}

    // Pushes a nested editor; onReturn runs once it is closed, however it was left.
    void openNested(QWidget* editor, std::function<void()> onReturn);

    // The working lesson becomes the store's record of the lesson with the same id (the nested
    // editors read every change back into the store); it stays as it is when there is none.
    void followStore();
    void setLesson(Lesson lesson) { lesson_ = std::move(lesson); }

    static QFrame* divider();

private:
    Lesson lesson_;
    QString locale_;
    QLabel* heading_ = nullptr;
    QString headingPrefix_;
};
