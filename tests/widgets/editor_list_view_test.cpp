/*
 * Tests for the editor list section and list view, built directly and shown so that visibility
 * checks mean something. The section shows its empty text until items are set and then shows its
 * list instead; its add button emits addRequested. The view turns clicks on a card's edit or
 * delete button, or on the card itself, into signals that carry the row. Row height follows the
 * number of subtitle lines. With fit-to-contents on, the view's size hint grows with the rows.
 */
#include "widgets/editor_list_section.h"
#include "widgets/editor_list_view.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Builds count items titled "Row 0", "Row 1", and so on, all with the same subtitle and with an
// empty third field and default colour; rows(3) gives Row 0 to Row 2.
QList<EditorListItem> rows(int count, const QString& subtitle = QString())
{
    QList<EditorListItem> items;
    for (int i = 0; i < count; ++i)
        items.append({QStringLiteral("Row %1").arg(i), subtitle, QString(), QColor()});
    return items;
}

// The section is shown before the checks because isVisible stays false for any widget whose window
// is hidden. The add button's object name is the third constructor argument plus "AddButton", so
// "exercises" gives "exercisesAddButton".
TEST(EditorListSectionTest, TheEmptyTextStandsInForTheCardsAndTheAddButtonAsks)
{
    EditorListSection section(QStringLiteral("Exercises"), QStringLiteral("No exercises found."), QStringLiteral("exercises"));
    section.resize(600, 400);
    section.show();
    EXPECT_TRUE(section.emptyLabel()->isVisible());
    EXPECT_FALSE(section.list()->isVisible());
    QToolButton* add = section.addAddButton(QStringLiteral("Add Exercise"));
    EXPECT_EQ(add->objectName(), QStringLiteral("exercisesAddButton"));
    EXPECT_EQ(add->accessibleName(), QStringLiteral("Add Exercise"));
    QSignalSpy added(&section, &EditorListSection::addRequested);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(added.count(), 1);

    // Three items replace the empty text with a list that holds exactly three entries.
    section.setItems(rows(3));
    EXPECT_FALSE(section.emptyLabel()->isVisible());
    EXPECT_TRUE(section.list()->isVisible());
    EXPECT_EQ(section.list()->count(), 3);
}

TEST(EditorListViewTest, EachButtonOfACardReportsItsRow)
{
    EditorListView view;
    view.resize(600, 400);
    view.setItems(rows(5, QStringLiteral("TTS: hola\nMP3: none")));
    view.show();
    // Lets layout run so that buttonRect and visualRect give laid-out geometry before the clicks.
    QTest::qWait(10);
    QSignalSpy edits(&view, &EditorListView::editRequested);
    QSignalSpy deletes(&view, &EditorListView::deleteRequested);
    QSignalSpy opened(&view, &EditorListView::rowActivated);
    // The clicks hit the edit button of row 2, the delete button of row 3 and the centre of row 1;
    // each signal fires once and carries its own row.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.buttonRect(2, EditorListDelegate::Button::Edit).center());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.buttonRect(3, EditorListDelegate::Button::Delete).center());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(1, 0)).center());
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.first().first().toInt(), 2);
    ASSERT_EQ(deletes.count(), 1);
    EXPECT_EQ(deletes.first().first().toInt(), 3);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.first().first().toInt(), 1);
    // The subtitle holds one newline, so it has two lines and the height is rowHeight(2).
    EXPECT_EQ(view.visualRect(view.model()->index(0, 0)).height(), EditorListDelegate::rowHeight(2))
        << "two subtitle lines make every row that tall";
}

TEST(EditorListViewTest, FittedToItsContentsItGrowsWithTheRows)
{
    EditorListView view;
    view.setFitToContents(true);
    view.setItems(rows(4));
    // Without a subtitle each row is rowHeight(0) tall, so the hint for four rows is four of
    // those.
    EXPECT_EQ(view.sizeHint().height(), 4 * EditorListDelegate::rowHeight(0));
    // With the second flag false the delete button stays hidden, and the Delete key on the current
    // row emits nothing.
    view.setButtonsShown(true, false);
    view.resize(600, view.sizeHint().height());
    view.show();
    QSignalSpy deletes(&view, &EditorListView::deleteRequested);
    view.setFocus();
    view.setCurrentIndex(view.model()->index(0, 0));
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(deletes.count(), 0) << "no delete button, no deleting";
    EXPECT_FALSE(view.currentDeleteButton()->isVisible());
}
}  // namespace
