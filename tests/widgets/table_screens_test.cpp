/*
 * Drives the table screens a learner reaches from the home screen: the All Tables list from the
 * menu, a lesson's own table list, the paged table details, and the set-up screen that starts a
 * table drill. The tests cover keyboard, pointer, flick and screen-reader behaviour. The fixture
 * loads either the built-in set or a custom set written by writeSet, and marks every lesson with
 * exercises complete so any lesson opens. It then pushes a LessonListScreen into a shown, active
 * Navigator. The helpers look up widgets on the Navigator's top screen, click at a widget's
 * centre, and read card titles both from the list model's accessible text and from the
 * accessibility tree. They also read back what the fake speech engine was asked to say.
 */
#include "home_lesson_list.h"
#include "models/lesson.h"
#include "screens/all_tables_screen.h"
#include "screens/fill_in_the_blank_exercise_screen.h"
#include "screens/lesson_details_screen.h"
#include "screens/lesson_list_drawer.h"
#include "screens/lesson_list_screen.h"
#include "screens/multiple_choice_exercise_screen.h"
#include "screens/table_details_screen.h"
#include "screens/table_exercise_setup_screen.h"
#include "screens/table_list_screen.h"
#include "services/localization_service.h"
#include "services/storage_service.h"
#include "support/lesson_set_builder.h"
#include "support/table_builder.h"
#include "support/test_environment.h"
#include "widgets/app_bar.h"
#include "widgets/message_bar.h"
#include "widgets/navigator.h"
#include "widgets/rich_text_view.h"
#include "widgets/switch_tile.h"
#include "widgets/table_grid.h"
#include "widgets/table_list_view.h"
#include "widgets/table_view.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The home screen of the active lesson set in a shown, focused window, driven as a user does.
class TableScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Services are initialised and the locale is fixed to en before any screen is built, so UI
        // strings resolve in English.
        environment.initServices();
        StorageService::instance().setLocaleOverride(QStringLiteral("en"));
    }

    // With a path, the custom set is stored and loaded; without one, load receives nullopt, which
    // these tests use for the built-in set.
    void showHome(const std::optional<QString>& customSet = std::nullopt)
    {
        if (customSet)
            StorageService::instance().setCustomLessonSetPath(*customSet);
        LocalizationService::instance().load(customSet);
        // Must follow load, because it walks the lessons that load produced.
        completeEveryLesson();
        navigator.resize(900, 800);
        navigator.push(new LessonListScreen);
        navigator.show();
        navigator.activateWindow();
        // An ASSERT here returns only from showHome, not from the test, and gtest records the
        // failure. An active window is needed for the keyboard steps that follow.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&navigator));
        QTest::qWait(20);
    }

    // Lessons open one after another; with every one complete, each can be opened from home.
    static void completeEveryLesson()
    {
        // Stores each lesson's total score under exercise 0. Lessons with no exercises are
        // skipped.
        for (const std::shared_ptr<Lesson>& lesson : LocalizationService::instance().lessons()) {
            if (!lesson->exercises.isEmpty())
                StorageService::instance().setExerciseScore(lesson->lessonId, 0, lesson->totalScore());
        }
    }

    // A custom set in the documents folder whose lessons are given as JSON texts.
    QString writeSet(const QList<QByteArray>& lessons)
    {
        // Files are named lesson0.json, lesson1.json and so on by position, not by lesson_id. The
        // set teaches de-DE.
        const QString root = QDir(environment.documents()).filePath(QStringLiteral("lessonsets"));
        LessonSetBuilder set(root);
        set.uiJson(QStringLiteral("en"), R"({"app_title":"Tables","teaching":"de-DE"})");
        for (int index = 0; index < lessons.size(); ++index)
            set.file(QStringLiteral("en/lesson%1.json").arg(index), lessons.at(index));
        return root;
    }

    template <typename Screen> Screen* top() { return qobject_cast<Screen*>(navigator.top()); }

    template <typename Widget> Widget* find(const char* name) const
    {
        // Searches only the top screen's children and returns null when no child has that name.
        return navigator.top()->findChild<Widget*>(QString::fromLatin1(name));
    }

    static void click(QWidget* widget)
    {
        // Clicks at the widget's centre.
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    void openMenuEntry(const char* name)
    {
        click(find<QToolButton>("menuButton"));
        // The short waits let the drawer open and the new screen settle before the next lookup.
        QTest::qWait(10);
        // The entry is looked up on the whole navigator rather than on the top screen.
        auto* entry = navigator.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        click(entry);
        QTest::qWait(10);
    }

    void openLesson(const QString& lessonId)
    {
        // HomeLessonList::click returns false when no card for that id is found.
        ASSERT_TRUE(HomeLessonList::click(&navigator, lessonId));
        QTest::qWait(10);
        ASSERT_NE(top<LessonDetailsScreen>(), nullptr);
    }

    // The titles of the list's cards as a screen reader names them.
    QStringList cardTitles() const
    {
        auto* list = navigator.top()->findChild<TableListView*>();
        QStringList titles;
        // A hidden list gives no titles, so an empty result also covers a screen that shows its
        // empty-list text instead.
        if (!list->isVisible())
            return titles;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            titles.append(list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
        return titles;
    }

    // The cards as the accessibility tree shows them: items named by their titles.
    QStringList accessibleCardNames() const
    {
        // Each child of the list's accessible interface is one card.
        QAccessibleInterface* list =
            QAccessible::queryAccessibleInterface(navigator.top()->findChild<TableListView*>());
        QStringList names;
        for (int row = 0; row < list->childCount(); ++row)
            names.append(list->child(row)->text(QAccessible::Name));
        return names;
    }

    // A click on the card of a row, away from its title's words and its play button.
    static void clickCard(TableListView* list, int row)
    {
        const QModelIndex index = list->model()->index(row, 0);
        // scrollTo first, so the visualRect of a far row lies inside the viewport and can be
        // clicked.
        list->scrollTo(index);
        const QRect card = list->visualRect(index);
        // The point is 30 pixels in from the card's left edge, at mid-height.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(card.left() + 30, card.center().y()));
    }

    static void clickPlayButton(TableListView* list, int row)
    {
        list->scrollTo(list->model()->index(row, 0));
        // playButtonRect gives the play button of that row in viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->playButtonRect(row).center());
    }

    QStringList spoken()
    {
        QStringList texts;
        for (const QString& call : environment.speech().calls) {
            if (call.startsWith(QStringLiteral("speak:")))
                texts.append(call.mid(6));
        }
        return texts;
    }

    static QString ui(const char* key)
    {
        // Looks up a UI string by key in the loaded set, so expectations follow the set's own
        // wording.
        return LocalizationService::instance().getString(QString::fromLatin1(key));
    }

    // Every control a person can operate on the screen shown is named for screen readers.
    void expectEveryControlNamed() const
    {
        QWidget* screen = navigator.top();
        int controls = 0;
        for (QWidget* widget : screen->findChildren<QWidget*>()) {
            // Only visible widgets that take focus and are buttons, line edits or item views are
            // counted as controls.
            if (!widget->isVisibleTo(screen) || widget->focusPolicy() == Qt::NoFocus)
                continue;
            if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLineEdit*>(widget) &&
                !qobject_cast<QAbstractItemView*>(widget))
                continue;
            ++controls;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            // Inside the loop this ASSERT returns from the helper at the first control with no
            // accessible interface.
            ASSERT_NE(accessible, nullptr);
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
                << screen->objectName().toStdString() << ": " << widget->objectName().toStdString();
        }
        // At least one control must be found, so a screen that built nothing cannot pass.
        EXPECT_GT(controls, 0) << screen->objectName().toStdString();
    }

    TestEnvironment environment;
    Navigator navigator;
};

// Lesson JSON with one collection table per title. Each table has a tts cell and one extra line.
// alsoTables adds an inline table, "Inline", in the lesson text.
QByteArray collectionLesson(const QString& id, int sortOrder, const QStringList& titles,
                            bool alsoTables = true)
{
    QStringList tables;
    for (const QString& title : titles)
        tables.append(QStringLiteral(R"({"title":"%1","columns":["Person","Present"],
            "data":[["ich","<tts word=\"bin\">bin</tts>"],["du","bist"]],"strings":["a <b>line</b>"]})")
                          .arg(title));
    QString json =
        QStringLiteral(R"({"lesson_id":"%1","lesson_name":"Lesson %1","sort_order":%2,"exercises":[],
        "table_collection":[%3])")
            .arg(id)
            .arg(sortOrder)
            .arg(tables.join(QLatin1Char(',')));
    if (alsoTables)
        json += QStringLiteral(R"(,"tables":[{"title":"Inline","columns":["a","b"],"data":[["x","y"]]}])");
    // The closing brace comes last so that the optional "tables" key can be appended inside the
    // object.
    return (json + QLatin1Char('}')).toUtf8();
}

TEST_F(TableScreensTest, TheMenuOpensAllTablesWhereSearchFiltersAndACardOpensTheTable)
{
    showHome();
    openMenuEntry("allTablesEntry");
    auto* screen = top<AllTablesScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->findChild<AppBar*>()->title(), QStringLiteral("All Tables"));
    // Checked on the All Tables screen as it first opens.
    expectEveryControlNamed();
    // The built-in set: the three conjugation tables of the verbs lesson's collection, and not the
    // tables shown inside the other lessons' text.
    EXPECT_EQ(cardTitles(),
              (QStringList{QStringLiteral("Regular verbs: -ar, -er, -ir"),
                           QStringLiteral("ser, estar and tener"), QStringLiteral("ir, hacer and querer")}));
    EXPECT_EQ(accessibleCardNames(), cardTitles());

    // Focus moves after the screen opens, so it is awaited for up to 500 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->searchField()->hasFocus(); }, 500))
        << "the search field takes the keyboard when the screen opens";
    // The search ignores case: "ESTAR" matches "ser, estar and tener".
    QTest::keyClicks(screen->searchField(), QStringLiteral("ESTAR"));
    EXPECT_EQ(cardTitles(), QStringList{QStringLiteral("ser, estar and tener")});
    // Appending "x" gives "ESTARx", which matches no card, so the empty-list text shows.
    QTest::keyClicks(screen->searchField(), QStringLiteral("x"));
    EXPECT_TRUE(cardTitles().isEmpty());
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("emptyListText"))->isVisible());
    // Backspace restores "ESTAR", leaving one card for the Tab step below.
    QTest::keyClick(screen->searchField(), Qt::Key_Backspace);

    // Tab from the search field reaches the card; Enter opens it.
    QTest::keyClick(screen->searchField(), Qt::Key_Tab);
    ASSERT_TRUE(screen->list()->hasFocus());
    EXPECT_EQ(screen->list()->currentIndex().row(), 0);
    // focusedElement -1 stands for the card as a whole; 0 and up index the card's elements.
    EXPECT_EQ(screen->list()->focusedElement(), -1) << "the card itself, not its play button";
    QTest::keyClick(screen->list(), Qt::Key_Return);
    auto* details = top<TableDetailsScreen>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->appBar()->title(), QStringLiteral("ser, estar and tener"));
    // Opened from the filtered list, paging spans only the one table that matched, hence "1 / 1".
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("1 / 1"));
    EXPECT_FALSE(details->tryItButton()->isHidden());

    // Escape pops back to the same All Tables screen object.
    QTest::keyClick(details, Qt::Key_Escape);
    EXPECT_EQ(top<AllTablesScreen>(), screen);
}

TEST_F(TableScreensTest, TheMenuOffersAllTablesOnlyWhenALessonHasTablesInItsText)
{
    // alsoTables false: the lesson has a collection but no inline table, and the menu is expected
    // to lack the All Tables entry.
    showHome(writeSet({collectionLesson(QStringLiteral("a"), 1, {QStringLiteral("Only collected")}, false)}));
    click(find<QToolButton>("menuButton"));
    EXPECT_EQ(navigator.findChild<QPushButton*>(QStringLiteral("allTablesEntry")), nullptr);
}

TEST_F(TableScreensTest, TheLessonScreenListsItsCollectionAndPagesThroughItWithWrapAround)
{
    showHome();
    openLesson(QStringLiteral("present_tense"));
    click(find<QPushButton>("visitTablesButton"));
    auto* list = top<TableListScreen>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->findChild<AppBar*>()->title(), QStringLiteral("Tables"));
    expectEveryControlNamed();
    EXPECT_EQ(cardTitles().first(), QStringLiteral("Regular verbs: -ar, -er, -ir"));
    ASSERT_EQ(cardTitles().size(), 3);
    EXPECT_EQ(accessibleCardNames(), cardTitles());

    // Opens the third of three cards. Right from 3 wraps to 1, and Left from 1 wraps back to 3.
    clickCard(list->list(), 2);
    auto* details = top<TableDetailsScreen>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("3 / 3"));
    expectEveryControlNamed();
    QTest::keyClick(details, Qt::Key_Right);
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("1 / 3"));
    EXPECT_EQ(details->appBar()->title(), QStringLiteral("Regular verbs: -ar, -er, -ir"));
    QTest::keyClick(details, Qt::Key_Left);
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("3 / 3"));
    // Previous from 3 gives 2. Two Next clicks then go to 3 and wrap to 1.
    click(details->previousButton());
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("2 / 3"));
    click(details->nextButton());
    click(details->nextButton());
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("1 / 3"));

    // The table's words speak in the language taught; its extra lines are shown under it.
    RichTextView* cell = details->tableView()->grid()->cell(0, 1);
    ASSERT_EQ(cell->customElementCount(), 1);
    QTest::mouseClick(cell, Qt::LeftButton, {}, cell->customElementRect(0).center());
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("hablo")});
    // Three tableString views show the current table's extra lines under it.
    EXPECT_EQ(details->findChildren<RichTextView*>(QStringLiteral("tableString")).size(), 3);
}

TEST_F(TableScreensTest, AFlickOverTheTablePagesAndADragThatStopsDoesNot)
{
    showHome();
    openLesson(QStringLiteral("present_tense"));
    click(find<QPushButton>("visitTablesButton"));
    clickCard(top<TableListScreen>()->list(), 0);
    auto* details = top<TableDetailsScreen>();
    ASSERT_NE(details, nullptr);

    // Sends a press, four evenly spaced moves 15 ms apart, then a release. restAtEnd adds a pause
    // before the release, and 500 ms turns the flick into a drag that comes to rest. Each event
    // carries a set timestamp, so these gaps, not the wall clock, space the events.
    const auto drag = [&](int fromX, int toX, qint64 restAtEnd) {
        QWidget* target = details->tableView()->grid()->cell(2, 0);
        const QPoint start = target->rect().center();
        qint64 time = 1'000'000 + QDateTime::currentMSecsSinceEpoch() % 1000;
        const auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
            const QPointF local(start.x() + x, start.y());
            QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            event.setTimestamp(quint64(time));
            QApplication::sendEvent(target, &event);
        };
        send(QEvent::MouseButtonPress, fromX, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step) {
            time += 15;
            // With fromX 100 and toX -100, the moves fall at 50, 0, -50 and -100 pixels from the
            // cell's centre.
            send(QEvent::MouseMove, fromX + (toX - fromX) * step / 4, Qt::LeftButton);
        }
        // With restAtEnd 0 the release comes 15 ms after the last move; with 500 it comes 515 ms
        // after.
        time += 15 + restAtEnd;
        send(QEvent::MouseButtonRelease, toX, Qt::NoButton);
        QTest::qWait(10);
    };
    // Starting on page 1 of 3: a left flick goes to 2, a right flick back to 1, and the slow drag
    // stays on 1.
    drag(100, -100, 0);
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("2 / 3"))
        << "a flick to the left shows the next table";
    drag(-100, 100, 0);
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("1 / 3"))
        << "a flick to the right the previous one";
    drag(-100, 100, 500);
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("1 / 3"))
        << "a drag that comes to rest does nothing";
}

// A title that wraps and a table wider than the card: the card is as high as both need, so that
// the last row shows above the sideways scroll bar, in the lesson text and on its own page.
TEST_F(TableScreensTest, AWideTableUnderAWrappingTitleShowsItsLastRow)
{
    QStringList columns;
    QStringList rows;
    // Twelve columns and five rows of short cells, wider than the 900-pixel window.
    for (int column = 0; column < 12; ++column)
        columns.append(QStringLiteral("\"Column %1\"").arg(column));
    for (int row = 0; row < 5; ++row) {
        QStringList cells;
        for (int column = 0; column < 12; ++column)
            cells.append(QStringLiteral("\"r%1c%2\"").arg(row).arg(column));
        rows.append(QLatin1Char('[') + cells.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    const QString title = QStringLiteral("A title long enough to wrap over two or three lines in a window of "
                                         "nine hundred pixels, <b>really</b> long");
    const QString table = QStringLiteral(R"({"title":"%1","columns":[%2],"data":[%3]})")
                              .arg(title, columns.join(QLatin1Char(',')), rows.join(QLatin1Char(',')));
    // The same table goes both in the lesson text and in the collection, so both the lesson screen
    // and the table page can be checked.
    const QString lesson =
        QStringLiteral(
            R"({"lesson_id":"w","lesson_name":"W","exercises":[],"tables":[%1],"table_collection":[%1]})")
            .arg(table);
    showHome(writeSet({lesson.toUtf8()}));
    const auto expectLastRowShown = [&](const char* where) {
        auto* view = navigator.top()->findChild<TableView*>();
        ASSERT_NE(view, nullptr) << where;
        auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("tableScroll"));
        // The horizontal scroll bar must show before measuring, which confirms the table is wider
        // than its card.
        ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->horizontalScrollBar()->isVisible(); }, 1000))
            << where;
        QWidget* last = view->grid()->cell(4, 0);
        // The bottom edge of the last row, in viewport coordinates. The viewport excludes the
        // scroll bar, so a bottom within its height means the row is not hidden under the bar.
        const int bottom = last->mapTo(scroll->viewport(), QPoint(0, last->height())).y();
        EXPECT_LE(bottom, scroll->viewport()->height()) << where;
    };
    openLesson(QStringLiteral("w"));
    expectLastRowShown("lesson screen");
    click(find<QPushButton>("visitTablesButton"));
    clickCard(top<TableListScreen>()->list(), 0);
    expectLastRowShown("table page");
}

TEST_F(TableScreensTest, ADrillFromABuiltInTableIsPlayedToTheEndAndChangesTheLessonsPoints)
{
    showHome();
    openLesson(QStringLiteral("present_tense"));
    click(find<QPushButton>("tableCollectionTryItButton"));
    auto* setup = top<TableExerciseSetupScreen>();
    ASSERT_NE(setup, nullptr);
    // The collection's first table, every column of speakable forms switched on.
    EXPECT_EQ(setup->table().columns.first(), QStringLiteral("Person"));
    // A four-column table gets three switches (see the set-up test below), so column 0, Person,
    // has none, and the selection is 1 to 3.
    EXPECT_EQ(setup->selection(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(setup->kind(), TableExerciseType::options);
    EXPECT_EQ(setup->findChild<AppBar*>()->title(), ui("select_exercise_options"));
    expectEveryControlNamed();

    click(setup->startButton());
    auto* drill = top<MultipleChoiceExerciseScreen>();
    ASSERT_NE(drill, nullptr);
    // The exercise title keeps the <i> markup, while the app bar shows the same title as plain
    // text.
    EXPECT_EQ(drill->loop().exercise().title,
              QStringLiteral("Table: Regular verbs: <i>-ar</i>, <i>-er</i>, <i>-ir</i>"));
    EXPECT_EQ(drill->appBar()->title(), QStringLiteral("Table: Regular verbs: -ar, -er, -ir"));
    ASSERT_EQ(drill->loop().exercise().questions.size(), 6);

    // Right, wrong, then right to the end: +1 -1 +1 +1 +1 +1.
    for (int index = 0; index < 6; ++index) {
        // Waits until each question is shown and accepting answers before choosing.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return drill->loop().questionIndex() == index && drill->loop().isAnswering(); }, 5000))
            << index;
        const Question& question = drill->loop().currentQuestion();
        EXPECT_FALSE(question.question.contains(QStringLiteral("<tts"))) << question.question.toStdString();
        QPushButton* chosen = nullptr;
        for (QPushButton* button : drill->choiceButtons()) {
            const bool right = button->text() == *question.hiddenAnswer;
            // For question 1 the first wrong button is taken; for every other question, the right
            // one.
            if (right != (index == 1)) {
                chosen = button;
                break;
            }
        }
        ASSERT_NE(chosen, nullptr) << question.question.toStdString();
        click(chosen);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return top<TableExerciseSetupScreen>() == setup; }, 5000))
        << "the drill closes onto the set-up screen";
    // 5 right minus 1 wrong gives 4 XP, and the score stored under exercise index -1 stays 0.
    EXPECT_EQ(StorageService::instance().getLessonXp(QStringLiteral("present_tense")), 4);
    EXPECT_EQ(StorageService::instance().getExerciseScore(QStringLiteral("present_tense"), -1), 0);

    // The first Escape leaves the set-up screen for the lesson, the second leaves the lesson for
    // home.
    QTest::keyClick(setup, Qt::Key_Escape);
    QTest::keyClick(navigator.top(), Qt::Key_Escape);
    // Home again, the lesson's row shows the points.
    const auto xp = [&]() -> int {
        const CardListView* list = HomeLessonList::find(&navigator);
        const auto* model = list ? qobject_cast<const LessonListModel*>(list->model()) : nullptr;
        const int row = model ? model->rowOf(QStringLiteral("present_tense")) : -1;
        return row < 0 || !list->isVisible() ? -1 : model->index(row).data(LessonListModel::XpRole).toInt();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return xp() == 4; }, 1000)) << xp();
}

TEST_F(TableScreensTest, ATableInTheLessonTextOffersADrillOnlyWithDrillMaterial)
{
    // The second table's Present cell is empty, so only the first table gets a Try it button.
    showHome(writeSet({R"({"lesson_id":"t","lesson_name":"T","exercises":[],"tables":[
        {"title":"Drillable","columns":["Person","Present"],"data":[["ich","bin"]]},
        {"title":"First column only","columns":["Person","Present"],"data":[["ich",""]]}]})"}));
    openLesson(QStringLiteral("t"));
    const QList<QPushButton*> tryIts =
        navigator.top()->findChildren<QPushButton*>(QStringLiteral("tableTryItButton"));
    ASSERT_EQ(tryIts.size(), 1);
    EXPECT_EQ(tryIts.first()->accessibleName(), ui("table_try_it_button"));
    EXPECT_EQ(find<QPushButton>("visitTablesButton"), nullptr) << "no collection, no entry to it";

    tryIts.first()->setFocus();
    // Space on the focused button activates it as a click does.
    QTest::keyClick(tryIts.first(), Qt::Key_Space);
    auto* setup = top<TableExerciseSetupScreen>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->table().title, QStringLiteral("Drillable"));
    EXPECT_EQ(setup->lesson()->lessonId, QStringLiteral("t"));
}

TEST_F(TableScreensTest, TheSetUpScreenKeepsTheColumnsInTheOrderTheyAreSwitchedOn)
{
    showHome();
    // Four columns: Present and Future hold tts words, and Past is empty in the only row.
    const Table table = TableBuilder::tableOf(
        {"Person", "Present", "Past", "<b>Future</b>"},
        {{"ich", R"(<tts word="bin">bin</tts>)", "", R"(<tts word="werde">werde</tts>)"}});
    auto* setup = new TableExerciseSetupScreen(table, LocalizationService::instance().lessons().first());
    navigator.push(setup);
    QTest::qWait(10);
    // Three switches, one for each column after Person.
    ASSERT_EQ(setup->columnSwitches().size(), 3);
    EXPECT_EQ(setup->columnSwitches().at(2)->title(), QStringLiteral("<b>Future</b>")) << "shown as stored";
    EXPECT_EQ(setup->columnSwitches().at(2)->accessibleName(), QStringLiteral("<b>Future</b>"));
    // Columns with speakable forms, 1 and 3, start switched on; Past starts off.
    EXPECT_EQ(setup->selection(), (QList<int>{1, 3}));

    // Space on a focused switch turns it on and puts its column last; the start button follows.
    SwitchTile* past = setup->columnSwitches().at(1);
    past->setFocus();
    QTest::keyClick(past, Qt::Key_Space);
    // Switching Past on appends 2 after 1 and 3 rather than sorting the list.
    EXPECT_EQ(setup->selection(), (QList<int>{1, 3, 2}));
    // Switches 0 and 2 are columns 1 and 3; turning both off leaves {2}.
    click(setup->columnSwitches().at(0));
    click(setup->columnSwitches().at(2));
    EXPECT_EQ(setup->selection(), QList<int>{2});
    EXPECT_TRUE(setup->startButton()->isEnabled());
    // With Past off too, nothing is selected and start is disabled.
    click(past);
    EXPECT_FALSE(setup->startButton()->isEnabled());

    click(setup->fillInButton());
    EXPECT_EQ(setup->kind(), TableExerciseType::fillIn);
    EXPECT_TRUE(setup->fillInButton()->isChecked());
    EXPECT_FALSE(setup->optionsButton()->isChecked());

    // Only the empty column chosen: nothing to ask, and the screen says so.
    click(past);
    click(setup->startButton());
    EXPECT_EQ(top<TableExerciseSetupScreen>(), setup);
    ASSERT_NE(MessageBar::current(setup), nullptr);
    EXPECT_EQ(MessageBar::current(setup)->text(), ui("no_exercises_generated_for_table"));
}

TEST_F(TableScreensTest, ATableWithOneColumnOffersNoSwitchesAndCannotStart)
{
    showHome();
    // A single column leaves nothing to ask about besides the prompt column.
    const Table table = TableBuilder::tableOf({"Person"}, {{R"(<tts word="ich">ich</tts>)"}});
    auto* setup = new TableExerciseSetupScreen(table, LocalizationService::instance().lessons().first());
    navigator.push(setup);
    EXPECT_TRUE(setup->columnSwitches().isEmpty());
    EXPECT_FALSE(setup->startButton()->isEnabled());
}

TEST_F(TableScreensTest, ADrillStartedAfterPagingIsCreditedToTheLessonOfTheCardTapped)
{
    // Two lessons, a and b, each with one collection table, listed A then B.
    showHome(writeSet({collectionLesson(QStringLiteral("a"), 1, {QStringLiteral("Table of A")}),
                       collectionLesson(QStringLiteral("b"), 2, {QStringLiteral("Table of B")})}));
    openMenuEntry("allTablesEntry");
    auto* screen = top<AllTablesScreen>();
    ASSERT_NE(screen, nullptr);
    // Card 0 is "Table of A". Next pages to B within the same details screen, yet the drill stays
    // tied to lesson a, whose card was tapped.
    clickCard(screen->list(), 0);
    auto* details = top<TableDetailsScreen>();
    ASSERT_NE(details, nullptr);
    click(details->nextButton());
    EXPECT_EQ(details->appBar()->title(), QStringLiteral("Table of B"));
    click(details->tryItButton());
    auto* setup = top<TableExerciseSetupScreen>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->table().title, QStringLiteral("Table of B"));
    EXPECT_EQ(setup->lesson()->lessonId, QStringLiteral("a"));

    click(setup->fillInButton());
    click(setup->startButton());
    auto* drill = top<FillInTheBlankExerciseScreen>();
    ASSERT_NE(drill, nullptr);
    // Types the expected answer, then Space on the check button submits it.
    QTest::keyClicks(drill->answerField(), *drill->loop().currentQuestion().hiddenAnswer);
    QTest::keyClick(drill->checkButton(), Qt::Key_Space);
    // One right answer gives lesson a 1 XP, and b gets none.
    EXPECT_EQ(StorageService::instance().getLessonXp(QStringLiteral("a")), 1);
    EXPECT_EQ(StorageService::instance().getLessonXp(QStringLiteral("b")), 0);
}

TEST_F(TableScreensTest, ThePlayButtonOfACardStartsADrillForItsOwnLesson)
{
    showHome(writeSet({collectionLesson(QStringLiteral("a"), 1, {QStringLiteral("Table of A")}),
                       collectionLesson(QStringLiteral("b"), 2, {QStringLiteral("Table of B")})}));
    openMenuEntry("allTablesEntry");
    auto* screen = top<AllTablesScreen>();
    ASSERT_NE(screen, nullptr);
    // The play button of row 1 opens the set-up screen for lesson b without opening the table.
    clickPlayButton(screen->list(), 1);
    auto* setup = top<TableExerciseSetupScreen>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->lesson()->lessonId, QStringLiteral("b"));
    QTest::keyClick(setup, Qt::Key_Escape);

    // From the keyboard: the second card, then Tab to its play button, then Enter.
    screen->list()->setFocus();
    // Home selects row 0 and Down row 1. Tab moves to that card's play button, its only element
    // since the title has no word to speak. Return then activates it.
    QTest::keyClick(screen->list(), Qt::Key_Home);
    QTest::keyClick(screen->list(), Qt::Key_Down);
    QTest::keyClick(screen->list(), Qt::Key_Tab);
    EXPECT_EQ(screen->list()->currentIndex().row(), 1);
    QTest::keyClick(screen->list(), Qt::Key_Return);
    setup = top<TableExerciseSetupScreen>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->table().title, QStringLiteral("Table of B"));
}

TEST_F(TableScreensTest, AWordInACardTitleSpeaksWithoutOpeningTheTable)
{
    // The title holds one speakable word and bold text.
    showHome(writeSet({collectionLesson(QStringLiteral("a"), 1,
                                        {QStringLiteral(R"(<tts word=\"sein\">to be</tts> <b>now</b>)")})}));
    openMenuEntry("allTablesEntry");
    auto* screen = top<AllTablesScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(cardTitles(), QStringList{QStringLiteral("to be now")});
    TableListView* list = screen->list();
    const QModelIndex card = list->model()->index(0, 0);
    // Element 0 is the word and element 1 is the play button.
    ASSERT_EQ(list->tableDelegate()->elementCount(card), 2) << "the word and the play button";
    // A click on the word speaks "sein", and the list stays on top.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->elementRect(card, 0).center());
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("sein")});
    EXPECT_EQ(top<AllTablesScreen>(), screen);

    // Tab goes from the card to its word (Enter speaks it) and on to its play button.
    screen->searchField()->setFocus();
    QTest::keyClick(screen->searchField(), Qt::Key_Tab);
    EXPECT_EQ(list->focusedElement(), -1);
    // From the card (-1), Tab goes to the word (0) and then to the play button (1). Shift+Tab goes
    // back through 0 to -1, and once more leaves the list.
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(list->focusedElement(), 0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(spoken(), (QStringList{QStringLiteral("sein"), QStringLiteral("sein")}));
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(list->focusedElement(), 1);
    QTest::keyClick(list, Qt::Key_Backtab);
    QTest::keyClick(list, Qt::Key_Backtab);
    EXPECT_EQ(list->focusedElement(), -1);
    QTest::keyClick(list, Qt::Key_Backtab);
    EXPECT_TRUE(screen->searchField()->hasFocus()) << "Shift+Tab leaves the list before its first card";

    // Elsewhere on the title the card opens as anywhere else on it.
    const QRect word = list->elementRect(card, 0);
    // 60 pixels right of the word, still on the title row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(word.right() + 60, word.center().y()));
    EXPECT_NE(top<TableDetailsScreen>(), nullptr);
}

TEST_F(TableScreensTest, ALongListScrollsToTheTableTappedAndTheKeyboardReachesItsEnd)
{
    QStringList titles;
    // "Table 01" to "Table 60", with numbers zero-padded to two digits.
    for (int index = 1; index <= 60; ++index)
        titles.append(QStringLiteral("Table %1").arg(index, 2, 10, QLatin1Char('0')));
    showHome(writeSet({collectionLesson(QStringLiteral("a"), 1, titles)}));
    openMenuEntry("allTablesEntry");
    auto* screen = top<AllTablesScreen>();
    ASSERT_NE(screen, nullptr);
    TableListView* list = screen->list();
    ASSERT_EQ(list->model()->rowCount(), 60);

    // Row 54 is "Table 55"; clickCard scrolls it into view first.
    clickCard(list, 54);
    auto* details = top<TableDetailsScreen>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("55 / 60"));
    QTest::keyClick(details, Qt::Key_Escape);

    // Down from the search field goes to the first card; End to the last one.
    screen->searchField()->setFocus();
    // Down from the search field moves focus into the list, onto its first card.
    QTest::keyClick(screen->searchField(), Qt::Key_Down);
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_End);
    // Space opens the current card, as Return does.
    QTest::keyClick(list, Qt::Key_Space);
    details = top<TableDetailsScreen>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("60 / 60"));
    QTest::keyClick(details, Qt::Key_Escape);

    // "table 1" matches "Table 10" to "Table 19" but not "Table 01", so 10 rows remain, the first
    // being "Table 10".
    QTest::keyClicks(screen->searchField(), QStringLiteral("table 1"));
    EXPECT_EQ(list->model()->rowCount(), 10);
    EXPECT_EQ(cardTitles().first(), QStringLiteral("Table 10"));
}
} // namespace

namespace {
TEST_F(TableScreensTest, ALongTableShowsItsFirstRowsAtOnceAndTheOthersSoonAfter)
{
    showHome();
    QStringList columns;
    // 100 rows of 30 cells, each reading "r<row>c<column>".
    QList<QStringList> rows(100);
    for (int column = 0; column < 30; ++column) {
        columns.append(QStringLiteral("C%1").arg(column));
        for (int row = 0; row < 100; ++row)
            rows[row].append(QStringLiteral("r%1c%2").arg(row).arg(column));
    }
    const Table table = TableBuilder::tableOf(columns, rows, QStringLiteral("Long"));
    // Pushed directly, with a list of one table and index 0.
    auto* details = new TableDetailsScreen({table}, 0, LocalizationService::instance().lessons().first());
    navigator.push(details);
    TableView* view = details->tableView();
    // Right after the push only part of the table is built: more than 0 and fewer than 100 rows.
    EXPECT_FALSE(view->isComplete());
    const int first = view->grid()->rowCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 100);
    // Waits up to ten seconds for the remaining rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isComplete(); }, 10000));
    ASSERT_EQ(view->grid()->rowCount(), 100);
    RichTextView* last = view->grid()->cell(99, 29);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->plainText(), QStringLiteral("r99c29"));
    EXPECT_TRUE(last->isVisibleTo(view));
    EXPECT_GT(last->y(), view->grid()->cell(98, 29)->y()) << "the later rows are laid out below the others";

    // The rows that came later turn the page with a flick as well.
    QWidget* target = view->grid()->cell(90, 0);
    const QPoint start = target->rect().center();
    // Fixed timestamps of 5000, 5020 and 5040 ms give a 200-pixel leftward move in 40 ms, starting
    // on a row that came later.
    const auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons, quint64 time) {
        const QPointF local(start.x() + x, start.y());
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
        event.setTimestamp(time);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, 100, Qt::LeftButton, 5000);
    send(QEvent::MouseMove, 0, Qt::LeftButton, 5020);
    send(QEvent::MouseButtonRelease, -100, Qt::NoButton, 5040);
    // With one table, the next page is that same table, shown again in a new TableView.
    EXPECT_NE(details->tableView(), view) << "one table: the next one is itself, shown anew";
    EXPECT_EQ(details->positionLabel()->text(), QStringLiteral("1 / 1"));
}
} // namespace
