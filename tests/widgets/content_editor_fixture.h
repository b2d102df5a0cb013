#pragma once

// Driving the editors of a lesson's content as an author does: through the lesson editor's
// entries, the add buttons of the lists, the dialogs and forms, and the save buttons.
#include "editor_fixture.h"

#include "io/json_document.h"
#include "screens/editor/lesson_editor_screen.h"
#include "screens/editor/lesson_list_editor_screen.h"
#include "widgets/confirm_dialog.h"
#include "widgets/editor_list_section.h"
#include "widgets/editor_list_view.h"
#include "widgets/form_dialog.h"
#include "widgets/form_field.h"
#include "widgets/option_tile.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

class ContentEditorFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        customSet()
            .uiJson(QStringLiteral("en"), kStrings)
            .lesson(QStringLiteral("en"), QStringLiteral("colours"), 1, QStringLiteral("Colours"));
        openCustomSet();
    }

    static std::shared_ptr<Lesson> stored(const QString& id = QStringLiteral("colours"))
    {
        for (const auto& lesson : LocalizationService::instance().lessons()) {
            if (lesson->lessonId == id)
                return lesson;
        }
        return nullptr;
    }

    Json file(const QString& name = QStringLiteral("colours.json")) const
    {
        return JsonDocument::parse(FolderTree::readBytes(enFile(name)));
    }

    // The lesson set editor, the lesson editor of the lesson, and the sub-editor of an entry.
    template <typename Screen>
    Screen* openFromLessonEditor(const char* entry, const QString& id = QStringLiteral("colours"))
    {
        push(new LessonListEditorScreen);
        auto* lessonEditor = push(new LessonEditorScreen(*stored(id), QStringLiteral("en")));
        click(lessonEditor->findChild<OptionTile*>(QString::fromLatin1(entry)));
        return top<Screen>();
    }

    // Replaces the text of a field as the keyboard does.
    static void type(FormField* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        QWidget* editor = field->editor();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        typeText(editor, text);
    }

    // QTest::keyClicks knows ASCII only; other characters arrive as text of an unnamed key.
    static void typeText(QWidget* widget, const QString& text)
    {
        for (const QChar character : text) {
            if (character.unicode() < 128)
                QTest::keyClick(widget, character.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    // Opens a cell of a grid with F2, replaces its text and commits with Enter; row 0 holds
    // the headings of a table grid.
    static void typeInCell(QAbstractItemView* grid, int row, int column, const QString& text)
    {
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(row, column));
        QTest::keyClick(grid->viewport(), Qt::Key_F2);
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>()) {
            if (open->isVisible())
                editor = open;
        }
        ASSERT_NE(editor, nullptr) << "F2 opens the cell";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }

    static FormField* fieldIn(QWidget* parent, const QString& objectName)
    {
        return parent ? parent->findChild<FormField*>(objectName + QStringLiteral("Field")) : nullptr;
    }

    static void pressAdd(EditorListSection* section)
    {
        ASSERT_NE(section, nullptr);
        click(section->findChild<QToolButton*>(section->objectName().chopped(7) + QStringLiteral("AddButton")));
    }

    static void clickRow(EditorListView* list, int row, EditorListDelegate::Button button = EditorListDelegate::Button::None)
    {
        ASSERT_NE(list, nullptr);
        ASSERT_LT(row, list->count());
        list->scrollTo(list->model()->index(row, 0));
        const QRect area = button == EditorListDelegate::Button::None ? list->visualRect(list->model()->index(row, 0))
                                                                      : list->buttonRect(row, button);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, area.center());
        settle();
    }

    static QStringList titles(EditorListView* list)
    {
        QStringList result;
        for (int row = 0; row < list->count(); ++row)
            result.append(list->item(row).title);
        return result;
    }

    // Answers the open question "Delete ..." with its confirm button.
    void confirmDeletion()
    {
        auto* question = dialog<ConfirmDialog>();
        ASSERT_NE(question, nullptr);
        click(question->confirmButton());
    }

    // Fills the open form dialog's fields in order and confirms.
    void fillDialog(const QStringList& texts)
    {
        auto* form = dialog<FormDialog>();
        ASSERT_NE(form, nullptr);
        const QList<FormField*> fields = form->findChildren<FormField*>();
        for (int index = 0; index < texts.size(); ++index)
            type(fields.at(index), texts.at(index));
        click(form->confirmButton());
    }
};
