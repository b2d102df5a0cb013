#pragma once

#include "screens/editor/lesson_items_editor_screen.h"
#include "screens/editor/table_details_editor_screen.h"

// The grammar tables of one lesson in its two lists, the main tables and the table collection:
// each listed with its size, opened in the table editor (also to add one), deleted after a
// question, reordered. Delete and move are saved at once; after the table editor both lists
// follow the store.
class LessonTablesEditorScreen : public LessonItemsEditorScreen {
    Q_OBJECT

public:
    LessonTablesEditorScreen(Lesson lesson, QString locale, QWidget* parent = nullptr);

    EditorListSection* section(LessonTableList list) const
    {
        return list == LessonTableList::mainTables ? mainSection_ : collectionSection_;
    }

    // A title as the list shows it: the text of its markup.
    static QString plainTitle(const QString& title);

protected:
    void refreshLists() override;

private:
    EditorListSection* addTableSection(LessonTableList list, const QString& title, const QString& objectName,
                                       const QString& addTooltip);
    void openTable(LessonTableList list, int row);
    bool commit(LessonTableList list, QList<Table> tables, const QString& message);
    QList<Table>& tablesIn(LessonTableList list) { return list == LessonTableList::mainTables ? main_ : collection_; }

    QList<Table> main_;
    QList<Table> collection_;
    EditorListSection* mainSection_ = nullptr;
    EditorListSection* collectionSection_ = nullptr;
};
