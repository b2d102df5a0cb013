/*
 * Tests the exercise and question editors by driving them as a user would, starting from a custom
 * set that holds the lesson in kLesson. The fixture's SetUp writes that lesson, opens the set and
 * goes on to the exercise list. Its helpers click a row and then return whichever editor screen is
 * on top of the navigator. Each test checks both what the screens show and the JSON read back from
 * the lesson file. QuestionRefusalTest works another way: it builds a question screen directly for
 * each row of a table and checks that saving is refused with the expected message.
 */
#include "content_editor_fixture.h"

#include "screens/editor/exercise_details_editor_screen.h"
#include "screens/editor/lesson_exercises_editor_screen.h"
#include "screens/editor/question_details_editor_screen.h"
#include "widgets/exercise_type_field.h"
#include "widgets/match_pairs_editor.h"
#include "widgets/media_reference_field.h"
#include "widgets/switch_row.h"
#include "widgets/text_list_editor.h"
#include "widgets/toggle_switch.h"

#include <QComboBox>

namespace {
// A lesson with two exercises of the same title and one of each other use the tests need.
const QByteArray kLesson = R"({"lesson_id":"colours","lesson_name":"Colours","sort_order":1,"exercises":[
  {"title":"Same","type":"fill","questions":[{"question":"a","hidden_answer":"x"}],"correct_answer_delay":700},
  {"title":"Same","type":"fill","questions":[{"question":"b","hidden_answer":"y"}]},
  {"title":"Choose","type":"options","questions":[{"question":"c","choices":["p","q"],"hidden_answer":"q"}]},
  {"title":"Pairs","type":"match","questions":[{"question":"","left_items":["l1","l2","l3"],"right_items":["r1","r2"]},
                                               {"question":"","left_items":["a"],"right_items":["b","extra"]}]},
  {"title":"Order","type":"rearrange","questions":[{"question":"o","text_to_scramble":"uno dos","hidden_answer":"uno dos"}]}]})";

class ExerciseEditorsTest : public ContentEditorFixture {
protected:
    // The lesson file is written before the set is opened, so the editors load kLesson; list is
    // then the exercise list reached through the lesson editor's "editExercisesEntry".
    void SetUp() override
    {
        ContentEditorFixture::SetUp();
        customSet().file(QStringLiteral("en/colours.json"), kLesson);
        openCustomSet();
        list = openFromLessonEditor<LessonExercisesEditorScreen>("editExercisesEntry");
        // A fatal failure here stops SetUp, and googletest then skips the test body, so the tests
        // can use list without checking it.
        ASSERT_NE(list, nullptr);
    }

    // Clicking a row of the list opens that exercise's editor; the tests check the returned screen
    // against nullptr before they use it.
    ExerciseDetailsEditorScreen* openExercise(int row)
    {
        clickRow(list->exerciseSection()->list(), row);
        return top<ExerciseDetailsEditorScreen>();
    }

    // Works like openExercise, but on the question list of an exercise editor that is already
    // open.
    QuestionDetailsEditorScreen* openQuestion(ExerciseDetailsEditorScreen* exercise, int row)
    {
        clickRow(exercise->questionSection()->list(), row);
        return top<QuestionDetailsEditorScreen>();
    }

    // Each key press moves one entry, and comparing the enum values picks the direction, so the
    // drop-down's entries must follow the enum's order for the loop to reach the target.
    static void choose(ExerciseTypeField* field, ExerciseType type)
    {
        QComboBox* box = field->comboBox();
        box->setFocus();
        // The keyboard walks the drop-down as a user does.
        while (field->type() != type)
            QTest::keyClick(box, field->type() < type ? Qt::Key_Down : Qt::Key_Up);
    }

    // Reads the file again on every call, so after a save it shows what was actually written and
    // not what a screen holds.
    Json exerciseInFile(int index) const { return file()["exercises"][static_cast<size_t>(index)]; }

    LessonExercisesEditorScreen* list = nullptr;
};

// Confirming without a title keeps the dialog open; a title of one space is accepted; the new
// exercise is appended with no questions, every switch false, a reveal period of 0 and null
// numbers.
TEST_F(ExerciseEditorsTest, AddingNeedsATitleAndStartsWithEverySettingOff)
{
    pressAdd(list->exerciseSection());
    auto* form = dialog<FormDialog>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Add New Exercise"));
    EXPECT_EQ(form->findChild<ExerciseTypeField*>()->type(), ExerciseType::options);
    click(form->confirmButton());
    EXPECT_EQ(message(), QStringLiteral("Please enter title and select a type"));
    ASSERT_EQ(dialog<FormDialog>(), form) << "the dialog stays open";

    choose(form->findChild<ExerciseTypeField*>(), ExerciseType::hearing);
    fillDialog({QStringLiteral(" ")});
    EXPECT_EQ(dialog<FormDialog>(), nullptr);
    EXPECT_EQ(message(), QStringLiteral("Exercise added successfully!"));
    // Five exercises from kLesson plus the new one, which is therefore row 5.
    ASSERT_EQ(list->exerciseSection()->list()->count(), 6);
    EXPECT_EQ(list->exerciseSection()->list()->item(5).subtitle, QStringLiteral("Type: hearing"));
    const Json added = exerciseInFile(5);
    EXPECT_EQ(added, JsonDocument::parse(R"({"title":" ","type":"hearing","questions":[],"on_mistake_reveal":false,)"
                                         R"("reveal_period":0,"autoplay_tts_onload_question":false,"on_mistake_play_tts":false,)"
                                         R"("correct_answer_delay":null,"show_speaker_icon":null,"is_xp_exercise":false,)"
                                         R"("associated_lesson_id":null})"));
}

// Both exercises are titled "Same", so these checks show that the edit reaches the exercise by its
// position, row 1, and leaves row 0 alone.
TEST_F(ExerciseEditorsTest, TheSecondOfTwoExercisesAlikeIsTheOneChanged)
{
    ExerciseDetailsEditorScreen* exercise = openExercise(1);
    ASSERT_NE(exercise, nullptr);
    EXPECT_EQ(exercise->appBar()->title(), QStringLiteral("Edit Exercise: Same"));
    QuestionDetailsEditorScreen* question = openQuestion(exercise, 0);
    ASSERT_NE(question, nullptr);
    type(question->field(QStringLiteral("hiddenAnswer")), QStringLiteral("z"));
    click(question->floatingSaveButton());
    // The question's save writes to the file right away, before the exercise itself is saved.
    EXPECT_EQ(exerciseInFile(1)["questions"][0]["hidden_answer"], "z") << "question changes are written at once";
    EXPECT_EQ(exerciseInFile(0)["questions"][0]["hidden_answer"], "x");

    // Saving the exercise returns to the list and changes only row 1's title.
    type(exercise->field(QStringLiteral("exerciseTitle")), QStringLiteral("Second"));
    click(exercise->floatingSaveButton());
    ASSERT_EQ(top<LessonExercisesEditorScreen>(), list);
    EXPECT_EQ(message(), QStringLiteral("Exercise saved successfully!"));
    EXPECT_EQ(titles(list->exerciseSection()->list()).mid(0, 2), (QStringList{QStringLiteral("Same"), QStringLiteral("Second")}));
    EXPECT_EQ(exerciseInFile(0)["title"], "Same");

    // Opened again, the exercise shows what the list shows and is still found in its place.
    exercise = openExercise(1);
    ASSERT_NE(exercise, nullptr);
    EXPECT_EQ(exercise->field(QStringLiteral("exerciseTitle"))->text(), QStringLiteral("Second"));
    type(exercise->field(QStringLiteral("exerciseTitle")), QStringLiteral("Again"));
    click(exercise->floatingSaveButton());
    // Still five exercises after a second save, so saving again replaces the row and does not
    // append a copy.
    EXPECT_EQ(file()["exercises"].size(), 5u);
    EXPECT_EQ(exerciseInFile(1)["title"], "Again");
}

// kLesson's first exercise has none of the switch keys, so one click on each toggle turns it on;
// emptied number fields save as 0 for the reveal period and as the old 700 for the delay.
TEST_F(ExerciseEditorsTest, SettingsAreWrittenByTheSaveButtonAndEmptyNumbersFallBack)
{
    ExerciseDetailsEditorScreen* exercise = openExercise(0);
    ASSERT_NE(exercise, nullptr);
    EXPECT_EQ(exercise->field(QStringLiteral("correctAnswerDelay"))->text(), QStringLiteral("700"));
    // These switch names map, in the same order, to the JSON keys checked at the end of the test.
    for (const char* name : {"onMistakeReveal", "autoplayTts", "onMistakePlayTts", "showSpeakerIcon", "isXpExercise"})
        click(exercise->switchRow(QString::fromLatin1(name))->toggle());
    type(exercise->field(QStringLiteral("revealPeriod")), QString());
    type(exercise->field(QStringLiteral("correctAnswerDelay")), QString());
    click(exercise->floatingSaveButton());
    const Json saved = exerciseInFile(0);
    EXPECT_EQ(saved["reveal_period"], 0);
    EXPECT_EQ(saved["correct_answer_delay"], 700) << "an empty delay keeps the one the exercise had";
    for (const char* key : {"on_mistake_reveal", "autoplay_tts_onload_question", "on_mistake_play_tts", "show_speaker_icon",
                            "is_xp_exercise"})
        EXPECT_EQ(saved[key], true) << key;
}

// A new type changes the question subtitles at once, from "Answer: x" to "Choices: " (none yet),
// but the file keeps "fill" until the exercise is saved.
TEST_F(ExerciseEditorsTest, AnotherKindShowsAtOnceButIsWrittenOnlyBySaving)
{
    ExerciseDetailsEditorScreen* exercise = openExercise(0);
    ASSERT_NE(exercise, nullptr);
    EXPECT_EQ(exercise->questionSection()->list()->item(0).subtitle, QStringLiteral("Answer: x"));
    choose(exercise->typeField(), ExerciseType::options);
    EXPECT_EQ(exercise->questionSection()->list()->item(0).subtitle, QStringLiteral("Choices: "));

    // The question editor offers the new kind's fields and keeps what the question had.
    QuestionDetailsEditorScreen* question = openQuestion(exercise, 0);
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->choicesEditor(), nullptr);
    EXPECT_EQ(question->field(QStringLiteral("hiddenAnswer"))->text(), QStringLiteral("x"));
    // The choice is entered padded with spaces and is stored trimmed as "x".
    type(question->choicesEditor()->input(), QStringLiteral("  x  "));
    click(question->choicesEditor()->addButton());
    EXPECT_EQ(question->choicesEditor()->texts(), QStringList{QStringLiteral("x")});
    click(question->floatingSaveButton());
    EXPECT_EQ(exerciseInFile(0)["type"], "fill") << "question changes go into the exercise as opened";
    EXPECT_EQ(exerciseInFile(0)["questions"][0]["choices"], Json::array({"x"}));

    // Back with a changed kind asks first; discarding leaves the file as it was.
    navigator->goBack();
    // Lets the back navigation run and the discard dialog appear before it is checked.
    settle();
    ASSERT_NE(exercise->discardDialog(), nullptr);
    click(exercise->discardDialog()->confirmButton());
    EXPECT_EQ(top<LessonExercisesEditorScreen>(), list);
    EXPECT_EQ(exerciseInFile(0)["type"], "fill");
}

// One row of the refusal table: name becomes the test's suffix, kind is the type the screen is
// given, question is parsed into the Question, and refusal is the exact message expected.
struct RequiredField {
    const char* name;
    ExerciseType kind;
    const char* question;  // JSON of the question opened
    const char* refusal;
};
// Lets googletest print a failing row by its name instead of its raw bytes.
void PrintTo(const RequiredField& row, std::ostream* out) { *out << row.name; }

class QuestionRefusalTest : public ContentEditorFixture, public ::testing::WithParamInterface<RequiredField> {};

TEST_P(QuestionRefusalTest, AQuestionThatCannotBeAnsweredIsRefusedNamingTheField)
{
    const RequiredField& required = GetParam();
    push(new LessonListEditorScreen);
    auto* screen = push(new QuestionDetailsEditorScreen(Question::fromJson(JsonDocument::parse(required.question)), required.kind,
                                                        QStringLiteral("en")));
    bool saved = false;
    // The flag can only be set by questionSaved, so it stays false when the save is refused; the
    // lambda captures by reference and the connection ends with the screen.
    QObject::connect(screen, &QuestionDetailsEditorScreen::questionSaved, screen, [&] { saved = true; });
    click(screen->floatingSaveButton());
    EXPECT_FALSE(saved);
    EXPECT_EQ(top<QuestionDetailsEditorScreen>(), screen);
    EXPECT_EQ(message(), QString::fromUtf8(required.refusal));
}

// The name generator gives test names such as
// EveryKind/QuestionRefusalTest.AQuestionThatCannotBeAnsweredIsRefusedNamingTheField/FillWithoutQuestion.
// In PairWithoutRightItem the left items a and b face one right item, so pair 2 (b) is the one
// named; in NoPairs the lone right item has no left one and makes no pair.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, QuestionRefusalTest,
    ::testing::Values(
        RequiredField{"FillWithoutQuestion", ExerciseType::fill, R"({"hidden_answer":"a"})", "\"Question\" cannot be empty"},
        RequiredField{"FillWithoutAnswer", ExerciseType::fill, R"({"question":"q"})", "\"Hidden Answer (String)\" cannot be empty"},
        RequiredField{"HearingWithoutAnswer", ExerciseType::hearing, R"({"question":"q"})",
                      "\"Hidden Answer (String)\" cannot be empty"},
        RequiredField{"ChoicesMissing", ExerciseType::options, R"({"question":"q","hidden_answer":"a"})",
                      "\"Add Choice\": add at least one choice"},
        RequiredField{"AnswerNotAChoice", ExerciseType::options, R"({"question":"q","hidden_answer":"a","choices":["b"]})",
                      "\"Hidden Answer (String)\" must be one of the choices"},
        RequiredField{"NoPairs", ExerciseType::match, R"({"question":"q","right_items":["only a distractor"]})",
                      "\"Matching Pairs\" needs at least one pair"},
        RequiredField{"PairWithoutRightItem", ExerciseType::match, R"({"left_items":["a","b"],"right_items":["x"]})",
                      "\"Right Item\" of pair 2 cannot be empty"},
        RequiredField{"NothingToScramble", ExerciseType::rearrange, R"({"question":"q"})", "\"Text to Scramble\" cannot be empty"}),
    [](const ::testing::TestParamInfo<RequiredField>& info) { return std::string(info.param.name); });

// The first question has 3 left items and 2 right ones, so it shows 3 rows with an empty right
// item in the third; the second has 1 left item and 2 right ones, so it shows 2 rows.
TEST_F(ExerciseEditorsTest, MatchRowsPadTheShorterSideAndKeepDistractors)
{
    ExerciseDetailsEditorScreen* exercise = openExercise(3);
    ASSERT_NE(exercise, nullptr);
    EXPECT_EQ(exercise->questionSection()->list()->item(0).subtitle, QStringLiteral("Pairs: 3"));
    QuestionDetailsEditorScreen* question = openQuestion(exercise, 0);
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->pairsEditor()->rowCount(), 3);
    EXPECT_EQ(question->pairsEditor()->pairs().at(2), (MatchPairsEditor::Pair{QStringLiteral("l3"), QString()}));
    // The second FormField of a row is taken to be its right item; " r3 " is saved trimmed as
    // "r3".
    FormField* thirdRight = question->pairsEditor()->row(2)->findChildren<FormField*>().at(1);
    type(thirdRight, QStringLiteral(" r3 "));
    click(question->floatingSaveButton());
    EXPECT_EQ(exerciseInFile(3)["questions"][0]["left_items"], Json::array({"l1", "l2", "l3"}));
    EXPECT_EQ(exerciseInFile(3)["questions"][0]["right_items"], Json::array({"r1", "r2", "r3"}));

    // A right item without a left one stays a word of the bank that matches nothing.
    question = openQuestion(exercise, 1);
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(question->pairsEditor()->rowCount(), 2);
    click(question->pairsEditor()->addPairButton());
    // Row 2 is the pair just added, so adding it and then removing it leaves the file as it was,
    // with "extra" kept as a right item that matches nothing.
    click(question->pairsEditor()->row(2)->findChild<QToolButton*>(QStringLiteral("removePairButton")));
    click(question->floatingSaveButton());
    EXPECT_EQ(exerciseInFile(3)["questions"][1]["left_items"], Json::array({"a"}));
    EXPECT_EQ(exerciseInFile(3)["questions"][1]["right_items"], Json::array({"b", "extra"}));
}

TEST_F(ExerciseEditorsTest, AChoiceQuestionKeepsItsAnswerAndARearrangedAnswerFollowsItsSentence)
{
    ExerciseDetailsEditorScreen* exercise = openExercise(2);
    ASSERT_NE(exercise, nullptr);
    QuestionDetailsEditorScreen* question = openQuestion(exercise, 0);
    ASSERT_NE(question, nullptr);
    // The hidden answer is emptied, yet "q" is still saved, so the question keeps its answer.
    EXPECT_EQ(question->field(QStringLiteral("hiddenAnswer"))->text(), QStringLiteral("q"));
    type(question->field(QStringLiteral("hiddenAnswer")), QString());
    question->choicesEditor()->list()->setFocus();
    question->choicesEditor()->list()->setCurrentRow(0);
    // Row 0 holds "p", and Ctrl+Down moves it below "q", which gives the saved order ["q","p"].
    QTest::keyClick(question->choicesEditor()->list(), Qt::Key_Down, Qt::ControlModifier);
    click(question->floatingSaveButton());
    EXPECT_EQ(exerciseInFile(2)["questions"][0]["hidden_answer"], "q");
    EXPECT_EQ(exerciseInFile(2)["questions"][0]["choices"], Json::array({"q", "p"}));
    // Goes back to the exercise list so that openExercise can click row 4.
    navigator->goBack();
    settle();

    exercise = openExercise(4);
    ASSERT_NE(exercise, nullptr);
    question = openQuestion(exercise, 0);
    ASSERT_NE(question, nullptr);
    type(question->field(QStringLiteral("textToScramble")), QStringLiteral("tres cuatro"));
    // The answer item "tres" is added with Return, yet hidden_answer is saved as the whole new
    // sentence.
    type(question->answerItemsEditor()->input(), QStringLiteral("tres"));
    QTest::keyClick(question->answerItemsEditor()->input()->lineEdit(), Qt::Key_Return);
    click(question->floatingSaveButton());
    const Json saved = exerciseInFile(4)["questions"][0];
    EXPECT_EQ(saved["text_to_scramble"], "tres cuatro");
    EXPECT_EQ(saved["hidden_answer"], "tres cuatro") << "the sentence is what the learner rebuilds";
}

TEST_F(ExerciseEditorsTest, APictureIsCopiedIntoTheLocalesImages)
{
    // The source picture lies in the environment's root, and the fake file dialog is primed to
    // return its path before the pick button is clicked.
    FolderTree::write(environment.root(), {{QStringLiteral("cat.png"), "PNG"}});
    environment.files().nextAnswer = QDir(environment.root()).filePath(QStringLiteral("cat.png"));
    ExerciseDetailsEditorScreen* exercise = openExercise(0);
    ASSERT_NE(exercise, nullptr);
    pressAdd(exercise->questionSection());
    auto* question = top<QuestionDetailsEditorScreen>();
    ASSERT_NE(question, nullptr);
    click(question->imageField()->pickButton());
    EXPECT_TRUE(environment.files().lastExtensions.contains(QStringLiteral("png")));
    // The picture is copied into the locale's images folder under root(), and the field holds the
    // path relative to it.
    EXPECT_EQ(question->imageField()->text(), QStringLiteral("en/images/cat.png"));
    EXPECT_EQ(FolderTree::readBytes(root() + QStringLiteral("/en/images/cat.png")), "PNG");
    type(question->field(QStringLiteral("question")), QStringLiteral("Un ___"));
    type(question->field(QStringLiteral("hiddenAnswer")), QStringLiteral("gato"));
    click(question->floatingSaveButton());
    // The new question is appended after the one kLesson gave, so it is index 1.
    EXPECT_EQ(exerciseInFile(0)["questions"][1]["image"], "en/images/cat.png");

    // Removing the picture is the clear button's job; back from an untouched question says nothing.
    question = openQuestion(exercise, 1);
    ASSERT_NE(question, nullptr);
    click(question->imageField()->clearButton());
    click(question->floatingSaveButton());
    // A cleared picture is saved as null.
    EXPECT_EQ(exerciseInFile(0)["questions"][1]["image"], nullptr);
    // The question is opened and left untouched, so going back shows no discard dialog and the
    // exercise editor is on top again.
    openQuestion(exercise, 1);
    navigator->goBack();
    settle();
    EXPECT_EQ(top<ExerciseDetailsEditorScreen>(), exercise);
}

// Cancelling the delete leaves all five exercises; confirming removes "Choose", so "Pairs" moves
// up to index 2.
TEST_F(ExerciseEditorsTest, DeletingAsksFirstAndMovingReordersTheFile)
{
    clickRow(list->exerciseSection()->list(), 2, EditorListDelegate::Button::Delete);
    auto* question = dialog<ConfirmDialog>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Delete Exercise"));
    QStringList texts;
    for (const QLabel* label : question->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Are you sure you want to delete \"Choose\"?"))) << texts.join('|').toStdString();
    click(question->cancelButton());
    EXPECT_EQ(file()["exercises"].size(), 5u);
    clickRow(list->exerciseSection()->list(), 2, EditorListDelegate::Button::Delete);
    confirmDeletion();
    EXPECT_EQ(message(), QStringLiteral("Exercise deleted successfully!"));
    EXPECT_EQ(file()["exercises"].size(), 4u);
    EXPECT_EQ(file()["exercises"][2]["title"], "Pairs");

    EditorListView* view = list->exerciseSection()->list();
    view->setFocus();
    view->setCurrentRow(3);
    // After the delete the rows are Same, Same, Pairs, Order; Ctrl+Up on row 3 moves "Order" to
    // index 2.
    QTest::keyClick(view, Qt::Key_Up, Qt::ControlModifier);
    settle();
    EXPECT_EQ(file()["exercises"][2]["title"], "Order");
    EXPECT_EQ(view->currentIndex().row(), 2) << "the moved exercise stays selected";

    ExerciseDetailsEditorScreen* exercise = openExercise(0);
    ASSERT_NE(exercise, nullptr);
    // Deleting the only question empties the list, and the section then shows its empty label.
    clickRow(exercise->questionSection()->list(), 0, EditorListDelegate::Button::Delete);
    EXPECT_EQ(dialog<ConfirmDialog>()->windowTitle(), QStringLiteral("Delete Question"));
    confirmDeletion();
    EXPECT_TRUE(exerciseInFile(0)["questions"].empty());
    EXPECT_TRUE(exercise->questionSection()->emptyLabel()->isVisible());
}
}  // namespace
