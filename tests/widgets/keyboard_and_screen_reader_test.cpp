// What keyboard and screen reader users meet on the exercise screens and in Settings: Escape in an
// open drop-down closes only the drop-down, hidden widgets give a screen reader nothing to read
// (no answer before it is revealed), and every control Tab reaches has a name.
#include "app_theme.h"
#include "exercise_screen_fixture.h"
#include "screens/lesson_details_screen.h"
#include "screens/settings_screen.h"
#include "support/accessibility_tree.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {
// One row per exercise kind: name labels the generated test case, type picks the exercise kind,
// and question becomes the exercise's only entry when it is wrapped in a JSON array.
struct KindCase {
    const char* name;
    const char* type;
    const char* question;  // one question as JSON
    const char* answer;    // what must not be readable before it is revealed
};

// Google Test uses this overload to print a parameter, so a failure shows the row's name rather
// than the raw bytes of the struct.
void PrintTo(const KindCase& row, std::ostream* out) { *out << row.name; }

// For MultipleChoice and Match, the answer column holds a phrase ("Correct answer", "review") and
// not the question's own answer. Either way, the check on invisible nodes looks for it as a
// substring of their accessible names.
const KindCase kKinds[] = {
    {"FillInTheBlank", "fill", R"({"question":"Hola ___","hidden_answer":"amigo","hint":"a friend"})", "amigo"},
    {"MultipleChoice", "options", R"({"question":"Hello?","choices":["hola","adiós","gracias"],"hidden_answer":"hola"})",
     "Correct answer"},
    {"Match", "match", R"({"question":"Match","left_items":["hola","adiós"],"right_items":["hello","goodbye"]})",
     "review"},
    {"Rearrange", "rearrange", R"({"question":"Order the words","text_to_scramble":"el gato come pescado"})",
     "el gato come pescado"},
    {"Hearing", "hearing", R"({"question":"Greeting","hidden_answer":"buenos dias"})", "buenos dias"},
};

// With the application's theme, as the learner meets the screens.
class ExerciseKindTest : public ExerciseScreenFixture, public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override
    {
        // The theme is applied before the fixture's own SetUp, so anything that setup builds
        // already uses it.
        AppTheme::apply(*qApp, false);
        ExerciseScreenFixture::SetUp();
    }

    QWidget* openKind()
    {
        // The settings string begins with a comma so that it appends to the exercise's other
        // fields. With on_mistake_reveal on, a wrong answer leads to the revealed state that both
        // tests expect.
        lesson = lessonWithExercise(GetParam().type,
                                    QStringLiteral(R"(,"on_mistake_reveal":true,"reveal_period":0,"show_speaker_icon":true)"),
                                    QStringLiteral("[%1]").arg(QString::fromUtf8(GetParam().question)));
        QWidget* screen = LessonDetailsScreen::createExerciseScreen(lesson, lesson->exercises.at(0));
        navigator.push(screen);
        // The short wait lets queued show and layout events run before the screen is inspected.
        QTest::qWait(30);
        return screen;
    }

    // Gives a wrong answer the way a learner would, which the screen reveals and then waits.
    static void answerWrongly(QWidget* screen)
    {
        // The branches tell the kinds apart by their widgets: an answer field for fill and
        // hearing, choice buttons for options, drop boxes for match, and otherwise the rearrange
        // word bank. Inserted text is only submitted by the check-button step below.
        if (auto* field = child<QLineEdit>(screen, "answerField")) {
            field->insert(QStringLiteral("wrong"));
        } else if (const QList<QPushButton*> choices = screen->findChildren<QPushButton*>(QStringLiteral("choiceButton"));
                   !choices.isEmpty()) {
            for (QPushButton* choice : choices) {
                // "hola" is the hidden answer of the MultipleChoice row, so any other choice is
                // wrong. The return skips the check-button step, so the choice click alone has to
                // submit.
                if (choice->text() != QStringLiteral("hola")) {
                    click(choice);
                    return;
                }
            }
        } else if (const QList<QWidget*> boxes = screen->findChildren<QWidget*>(QStringLiteral("matchDropBox"));
                   !boxes.isEmpty()) {
            const QList<QWidget*> chips = screen->findChildren<QWidget*>(QStringLiteral("matchWordChip"));
            for (qsizetype row = 0; row < boxes.size(); ++row) {
                for (QWidget* chip : chips) {
                    // Each row gets the first enabled chip that is not its right word, where row 0
                    // wants "hello" and row 1 wants "goodbye". For example, row 0 skips the
                    // "hello" chip and takes "goodbye".
                    if (chip->isEnabled() && chip->accessibleName() != (row == 0 ? QStringLiteral("hello")
                                                                                 : QStringLiteral("goodbye"))) {
                        click(chip);
                        click(boxes.at(row));
                        break;
                    }
                }
            }
        } else {
            // Clicking the bank in descending text order builds "pescado gato el come", which
            // differs from "el gato come pescado".
            QList<QPushButton*> bank = screen->findChild<QWidget*>(QStringLiteral("wordBank"))->findChildren<QPushButton*>();
            std::sort(bank.begin(), bank.end(), [](QPushButton* a, QPushButton* b) { return a->text() > b->text(); });
            for (QPushButton* word : bank)
                click(word);
        }
        if (auto* check = child<QPushButton>(screen, "checkButton"))
            click(check);
    }

    // The fixture holds the lesson so it stays alive for the whole test while the screen built
    // from it is on the navigator.
    std::shared_ptr<Lesson> lesson;
};

TEST_P(ExerciseKindTest, HiddenWidgetsGiveAScreenReaderNothingToRead)
{
    QWidget* screen = openKind();
    const QList<AccessibilityTree::Node> hidden = AccessibilityTree::hiddenWithText(screen);
    EXPECT_TRUE(hidden.isEmpty()) << AccessibilityTree::describe(hidden);
    // Hidden text is checked twice: no hidden widget may expose any text, and no invisible node's
    // name may contain the row's answer.
    for (const AccessibilityTree::Node& node : AccessibilityTree::of(screen)) {
        EXPECT_FALSE(node.state.invisible && node.name.contains(QString::fromUtf8(GetParam().answer)))
            << AccessibilityTree::describe({node});
    }

    // Revealing the answer changes which widgets are shown, so the hidden-text check is repeated
    // in the waiting state.
    answerWrongly(screen);
    const auto* next = child<QPushButton>(screen, "nextQuestionButton");
    ASSERT_TRUE(next && next->isVisible()) << "the answer is revealed and the screen waits";
    const QList<AccessibilityTree::Node> hiddenWhileRevealed = AccessibilityTree::hiddenWithText(screen);
    EXPECT_TRUE(hiddenWhileRevealed.isEmpty()) << AccessibilityTree::describe(hiddenWhileRevealed);
}

TEST_P(ExerciseKindTest, EveryTabStopHasANameWhileAnsweringAndWhileWaitingForNext)
{
    QWidget* screen = openKind();
    QTest::qWait(20);
    // The answering state is checked first. Only the second pass answers wrongly, which moves the
    // screen into the waiting state.
    for (const bool revealed : {false, true}) {
        SCOPED_TRACE(revealed ? "waiting for the next question" : "answering");
        if (revealed)
            answerWrongly(screen);
        QTest::qWait(20);
        const QList<QWidget*> stops = AccessibilityTree::tabStops();
        // Requiring at least two stops keeps an empty list from passing with no checks.
        ASSERT_GE(stops.size(), 2);
        for (QWidget* stop : stops) {
            // Trimming counts a whitespace-only name as unnamed. The message gives the class,
            // object name and parent's object name to locate the control.
            EXPECT_FALSE(AccessibilityTree::nameOf(stop).trimmed().isEmpty())
                << stop->metaObject()->className() << " " << stop->objectName().toStdString() << " in "
                << (stop->parentWidget() ? stop->parentWidget()->objectName().toStdString() : std::string());
        }
    }
}

// The name generator uses the row's name, so a case reads as
// Kinds/ExerciseKindTest.<test>/FillInTheBlank.
INSTANTIATE_TEST_SUITE_P(Kinds, ExerciseKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

class SettingsKeyboardTest : public ExerciseScreenFixture {
protected:
    void SetUp() override
    {
        AppTheme::apply(*qApp, false);
        ExerciseScreenFixture::SetUp();
    }
};

TEST_F(SettingsKeyboardTest, EscapeInTheOpenLanguageListClosesOnlyTheList)
{
    auto* settings = new SettingsScreen;
    navigator.push(settings);
    QTest::qWait(20);
    QComboBox* field = settings->localeField();
    // Focus is given with the Tab reason before the list opens, as a keyboard user would have it.
    // The wait allows up to 2000 ms for the pop-up to become active.
    field->setFocus(Qt::TabFocusReason);
    field->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));

    // While the list is open, Escape goes to its view, not to the combo box, so both checks follow
    // from that one key.
    QTest::keyClick(field->view(), Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list is closed";
    EXPECT_EQ(navigator.top(), settings) << "Settings is still shown";

    // With the list closed, Escape leaves Settings as before. (The offscreen platform does not give
    // the window back its activation when a pop-up closes; a desktop does.)
    QApplication::setActiveWindow(&navigator);
    // Focus is given back with the pop-up reason and checked. Escape on the closed combo box must
    // now leave Settings, so the top screen changes.
    field->setFocus(Qt::PopupFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_NE(navigator.top(), settings);
}

TEST_F(SettingsKeyboardTest, EveryTabStopOfSettingsHasAName)
{
    navigator.push(new SettingsScreen);
    QTest::qWait(20);
    // Every widget that Tab reaches in Settings is checked, and a failure names the widget's
    // class.
    for (QWidget* stop : AccessibilityTree::tabStops())
        EXPECT_FALSE(AccessibilityTree::nameOf(stop).isEmpty()) << stop->metaObject()->className();
}
}  // namespace
