/*
 * These tests build a lesson through the content editors: five exercises of one question each, two
 * buttons (one with an MP3 picked through the file dialog), three flash cards, a four-line mini
 * story and a four-column table. Along the way each editor form is checked for unnamed controls.
 * The test then reads the saved lesson file and the copied audio. Finally it opens the learner's
 * lesson screen to run each exercise with right answers, press the buttons, turn a card, finish a
 * table drill and reveal the story. Each writer ends with goBack and settle, leaving the editor it
 * opened before the next one starts.
 */
#include "content_editor_fixture.h"

#include "accessible_controls.h"

#include "providers/exam_provider.h"
#include "screens/editor/exercise_details_editor_screen.h"
#include "screens/editor/lesson_buttons_editor_screen.h"
#include "screens/editor/lesson_exercises_editor_screen.h"
#include "screens/editor/lesson_flashcards_editor_screen.h"
#include "screens/editor/lesson_mini_stories_editor_screen.h"
#include "screens/editor/lesson_tables_editor_screen.h"
#include "screens/editor/mini_story_details_editor_screen.h"
#include "screens/editor/question_details_editor_screen.h"
#include "screens/exam_result_screen.h"
#include "screens/table_exercise_setup_screen.h"
#include "widgets/switch_tile.h"
#include "screens/flashcard_screen.h"
#include "screens/hearing_exercise_screen.h"
#include "screens/lesson_details_screen.h"
#include "screens/match_exercise_screen.h"
#include "screens/mini_story_screen.h"
#include "screens/multiple_choice_exercise_screen.h"
#include "screens/rearrange_exercise_screen.h"
#include "screens/typed_answer_exercise_screen.h"
#include "widgets/exercise_tile_grid.h"
#include "widgets/exercise_type_field.h"
#include "widgets/match_drop_box.h"
#include "widgets/match_pairs_editor.h"
#include "widgets/match_word_chip.h"
#include "widgets/media_reference_field.h"
#include "widgets/mini_story_card.h"
#include "widgets/mp3_files_dialog.h"
#include "widgets/count_stepper.h"
#include "widgets/table_editor_grid.h"
#include "widgets/text_list_editor.h"
#include "widgets/word_pill_button.h"

#include <QComboBox>

namespace {
class LessonContentAuthoringTest : public ContentEditorFixture {
protected:
    // The dialog's combo box is focused and set to the type's display name before fillDialog fills
    // the remaining title field. The ASSERT only returns from this helper, not from the test.
    void addExercise(LessonExercisesEditorScreen* list, const QString& title, ExerciseType type)
    {
        pressAdd(list->exerciseSection());
        auto* form = dialog<FormDialog>();
        ASSERT_NE(form, nullptr);
        QComboBox* kinds = form->findChild<ExerciseTypeField*>()->comboBox();
        kinds->setFocus();
        kinds->setCurrentIndex(kinds->findText(exerciseTypeName(type)));
        fillDialog({title});
        EXPECT_EQ(message(), QStringLiteral("Exercise added successfully!"));
    }

    // Opens the exercise at row, adds one question with `fill`, and saves the exercise with a
    // short pause after right answers.
    void addQuestion(LessonExercisesEditorScreen* list, int row,
                     const std::function<void(QuestionDetailsEditorScreen*)>& fill)
    {
        // Clicking the row opens that exercise's details. Pressing Add in its question section
        // must push the question editor on top.
        clickRow(list->exerciseSection()->list(), row);
        auto* exercise = top<ExerciseDetailsEditorScreen>();
        ASSERT_NE(exercise, nullptr);
        pressAdd(exercise->questionSection());
        auto* question = top<QuestionDetailsEditorScreen>();
        ASSERT_NE(question, nullptr);
        fill(question);
        // Control names are checked while the filled question form is open, and the message gives
        // the exercise's type name.
        EXPECT_EQ(unnamedControls(question), QStringList()) << exerciseTypeName(exercise->typeField()->type()).toStdString();
        EXPECT_EQ(unnamedControls(exercise), QStringList());
        click(question->floatingSaveButton());
        // Saving the question must pop back to the exercise. If it does not, the shown message is
        // printed to explain why.
        ASSERT_EQ(top<ExerciseDetailsEditorScreen>(), exercise) << message().toStdString();
        type(exercise->field(QStringLiteral("correctAnswerDelay")), QStringLiteral("10"));
        click(exercise->floatingSaveButton());
        ASSERT_EQ(top<LessonExercisesEditorScreen>(), list);
    }

    static void addTexts(TextListEditor* editor, const QStringList& texts)
    {
        ASSERT_NE(editor, nullptr);
        // Each text is typed and then committed with Return, one entry per text.
        for (const QString& text : texts) {
            type(editor->input(), text);
            QTest::keyClick(editor->input()->lineEdit(), Qt::Key_Return);
        }
    }

    void writeExercises()
    {
        auto* list = openFromLessonEditor<LessonExercisesEditorScreen>("editExercisesEntry");
        ASSERT_NE(list, nullptr);
        // The order of addition sets the row indices that addQuestion and runExercise use later: 0
        // fill, 1 options, 2 match, 3 rearrange, 4 hearing.
        addExercise(list, QStringLiteral("Gaps"), ExerciseType::fill);
        addExercise(list, QStringLiteral("Choices"), ExerciseType::options);
        addExercise(list, QStringLiteral("Pairs"), ExerciseType::match);
        addExercise(list, QStringLiteral("Order"), ExerciseType::rearrange);
        addExercise(list, QStringLiteral("Listen"), ExerciseType::hearing);
        addQuestion(list, 0, [](QuestionDetailsEditorScreen* q) {
            type(q->field(QStringLiteral("question")), QStringLiteral("Yo ___ Ana"));
            type(q->field(QStringLiteral("hint")), QStringLiteral("ser"));
            type(q->field(QStringLiteral("hiddenAnswer")), QStringLiteral("soy"));
        });
        addQuestion(list, 1, [](QuestionDetailsEditorScreen* q) {
            type(q->field(QStringLiteral("question")), QStringLiteral("rojo = ?"));
            addTexts(q->choicesEditor(), {QStringLiteral("red"), QStringLiteral("blue")});
            type(q->field(QStringLiteral("hiddenAnswer")), QStringLiteral("red"));
        });
        addQuestion(list, 2, [](QuestionDetailsEditorScreen* q) {
            // Two pair rows give four fields, taken as left, right, left, right. The saved
            // right_items ["one", "two"] bear this order out.
            click(q->pairsEditor()->addPairButton());
            click(q->pairsEditor()->addPairButton());
            const QList<FormField*> fields = q->pairsEditor()->findChildren<FormField*>();
            type(fields.at(0), QStringLiteral("uno"));
            type(fields.at(1), QStringLiteral("one"));
            type(fields.at(2), QStringLiteral("dos"));
            type(fields.at(3), QStringLiteral("two"));
        });
        addQuestion(list, 3, [](QuestionDetailsEditorScreen* q) {
            type(q->field(QStringLiteral("question")), QStringLiteral("Build the sentence"));
            type(q->field(QStringLiteral("textToScramble")), QStringLiteral("soy muy feliz"));
        });
        addQuestion(list, 4, [](QuestionDetailsEditorScreen* q) {
            type(q->field(QStringLiteral("question")), QStringLiteral("thanks"));
            type(q->field(QStringLiteral("hiddenAnswer")), QStringLiteral("gracias"));
        });
        // Row 3's subtitle shows the type chosen in the dialog.
        EXPECT_EQ(list->exerciseSection()->list()->item(3).subtitle, QStringLiteral("Type: rearrange"));
        EXPECT_EQ(unnamedControls(list), QStringList());
        navigator->goBack();
        settle();
    }

    void writeButtons()
    {
        // A small fake MP3 is written to the environment's root and set as the next file-picker
        // answer, so the dialog's add-new step picks it up.
        const QString clip = QDir(environment.root()).filePath(QStringLiteral("hello.mp3"));
        FolderTree::write(environment.root(), {{QStringLiteral("hello.mp3"), "ID3 hello"}});
        environment.files().nextAnswer = clip;
        auto* buttons = openFromLessonEditor<LessonButtonsEditorScreen>("editButtonsEntry");
        ASSERT_NE(buttons, nullptr);
        pressAdd(buttons->buttonSection());
        // The first button gets only its two texts and no clip, which the saved file shows as a
        // null mp3.
        fillDialog({QStringLiteral("Red"), QStringLiteral("rojo")});
        pressAdd(buttons->buttonSection());
        auto* form = dialog<FormDialog>();
        ASSERT_NE(form, nullptr);
        click(form->findChild<MediaReferenceField*>()->pickButton());
        auto* clips = dialog<Mp3FilesDialog>();
        ASSERT_NE(clips, nullptr);
        clickButton(clips, "addNewMp3Button");
        // The picked clip is referenced by a path relative to the lesson set (en/audio/hello.mp3).
        // The saved-file checks later find the bytes copied there.
        EXPECT_EQ(form->findChild<MediaReferenceField*>()->text(), QStringLiteral("en/audio/hello.mp3"));
        EXPECT_EQ(unnamedControls(form), QStringList());
        fillDialog({QStringLiteral("Hello"), QStringLiteral("hola")});
        EXPECT_EQ(message(), QStringLiteral("Button added successfully!"));
        // The second button's subtitle lists its TTS text and MP3 path on two lines.
        EXPECT_EQ(buttons->buttonSection()->list()->item(1).subtitle, QStringLiteral("TTS: hola\nMP3: en/audio/hello.mp3"));
        navigator->goBack();
        settle();
    }

    void writeFlashcards()
    {
        auto* cards = openFromLessonEditor<LessonFlashcardsEditorScreen>("editFlashcardsEntry");
        ASSERT_NE(cards, nullptr);
        for (const auto& [front, back] : {std::pair{"rojo", "red"}, std::pair{"azul", "blue"}, std::pair{"verde", "green"}}) {
            pressAdd(cards->cardSection());
            fillDialog({QString::fromUtf8(front), QString::fromUtf8(back)});
        }
        // Titles keep the order the cards were added in.
        EXPECT_EQ(titles(cards->cardSection()->list()),
                  (QStringList{QStringLiteral("rojo"), QStringLiteral("azul"), QStringLiteral("verde")}));
        navigator->goBack();
        settle();
    }

    void writeMiniStory()
    {
        auto* stories = openFromLessonEditor<LessonMiniStoriesEditorScreen>("editMiniStoriesEntry");
        ASSERT_NE(stories, nullptr);
        pressAdd(stories->storySection());
        auto* story = top<MiniStoryDetailsEditorScreen>();
        ASSERT_NE(story, nullptr);
        type(story->field(QStringLiteral("miniStoryTitle")), QStringLiteral("At the market"));
        const QList<QStringList> lines = {
            {QStringLiteral("Ana"), QStringLiteral("Hola"), QStringLiteral("Hello"), QString()},
            {QStringLiteral("Luis"), QStringLiteral("Buenos días"), QStringLiteral("Good morning"), QStringLiteral("formal")},
            {QStringLiteral("Ana"), QStringLiteral("¿Qué tal?"), QStringLiteral("How are you?"), QString()},
            {QStringLiteral("Luis"), QStringLiteral("Bien"), QStringLiteral("Fine"), QString()}};
        // Each line is typed into the inline new-line form and saved with its button. An empty
        // QString leaves the notes blank, so only Luis's first line carries "formal", saved as
        // lines[1].
        for (const QStringList& line : lines) {
            pressAdd(story->lineSection());
            type(story->field(QStringLiteral("newLineSpeaker")), line.at(0));
            type(story->field(QStringLiteral("newLineOriginalText")), line.at(1));
            type(story->field(QStringLiteral("newLineTranslation")), line.at(2));
            type(story->field(QStringLiteral("newLineNotes")), line.at(3));
            clickButton(story, "saveLineButton");
        }
        EXPECT_EQ(story->lineSection()->list()->count(), 4);
        // Add is pressed once more so the names are checked with the new-line form open. The two
        // goBacks then return first to the story list and then to the lesson editor.
        pressAdd(story->lineSection());
        EXPECT_EQ(unnamedControls(story), QStringList()) << "with the new-line form open";
        navigator->goBack();
        settle();
        ASSERT_EQ(top<LessonMiniStoriesEditorScreen>(), stories);
        EXPECT_EQ(stories->storySection()->list()->item(0).subtitle, QStringLiteral("Lines: 4"));
        navigator->goBack();
        settle();
    }

    // A table of the conjugation of "ser": 3 rows of 4 columns, in the table collection.
    void writeTable()
    {
        auto* tables = openFromLessonEditor<LessonTablesEditorScreen>("editTablesEntry");
        ASSERT_NE(tables, nullptr);
        pressAdd(tables->section(LessonTableList::tableCollection));
        auto* table = top<TableDetailsEditorScreen>();
        ASSERT_NE(table, nullptr);
        type(table->titleField(), QStringLiteral("Ser"));
        // One step up of the column stepper gives the four columns the grid is filled with.
        click(table->columnStepper()->increaseButton());
        const QList<QStringList> rows = {{QStringLiteral("Person"), QStringLiteral("Singular"), QStringLiteral("Plural"), QStringLiteral("English")},
                                         {QStringLiteral("1st"), QStringLiteral("soy"), QStringLiteral("somos"), QStringLiteral("am / are")},
                                         {QStringLiteral("2nd"), QStringLiteral("eres"), QStringLiteral("sois"), QStringLiteral("are")},
                                         {QStringLiteral("3rd"), QStringLiteral("es"), QStringLiteral("son"), QStringLiteral("is / are")}};
        // Row 0 holds the column titles, saved as columns. The three rows below become data rows 0
        // to 2, so data[1][2] is the "2nd" row's Plural cell, "sois", and the subtitle reads
        // "Rows: 3".
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < 4; ++column)
                typeInCell(table->grid(), row, column, rows.at(row).at(column));
        }
        EXPECT_EQ(unnamedControls(table), QStringList());
        click(table->floatingSaveButton());
        ASSERT_EQ(top<LessonTablesEditorScreen>(), tables);
        EXPECT_EQ(unnamedControls(tables), QStringList());
        EXPECT_EQ(tables->section(LessonTableList::tableCollection)->list()->item(0).subtitle, QStringLiteral("Columns: 4, Rows: 3"));
        navigator->goBack();
        settle();
    }

    // The learner's lesson screen for the lesson as stored now.
    LessonDetailsScreen* openLesson()
    {
        // Popping to the first screen and building a new LessonDetailsScreen from stored() means
        // the learner sees the lesson as last saved.
        navigator->popUntilFirst();
        settle();
        return push(new LessonDetailsScreen(stored(), std::nullopt));
    }

    // Runs the exercise at index to its end with right answers and returns its stored score.
    template <typename Screen>
    int runExercise(int index, const std::function<void(Screen*)>& answer)
    {
        // A wrong screen type returns -1, so the caller's comparison with 1 fails instead of
        // crashing.
        LessonDetailsScreen* lesson = openLesson();
        lesson->navigateToExercise(index);
        settle();
        auto* screen = top<Screen>();
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return -1;
        answer(screen);
        // The wait allows up to 3 s for the lesson screen to be back on top. The score is then
        // read from storage under "colours" and the exercise index.
        EXPECT_TRUE(QTest::qWaitFor([&] { return top<LessonDetailsScreen>() != nullptr; }, 3000))
            << "the exercise closes after its last question";
        return StorageService::instance().getExerciseScore(QStringLiteral("colours"), index);
    }

    static void typeAnswer(TypedAnswerExerciseScreen* screen, const QString& text)
    {
        // The answer is typed key by key into the field, then submitted with the check button.
        QTest::keyClicks(screen->answerField(), text);
        click(screen->checkButton());
    }
};

TEST_F(LessonContentAuthoringTest, ContentMadeInTheEditorsRunsOnTheLearnersScreens)
{
    writeExercises();
    writeButtons();
    writeFlashcards();
    writeMiniStory();
    writeTable();

    const Json saved = file();
    // Indices follow the order of addition: exercise 1 is the choices exercise, exercise 2 the
    // pairs.
    ASSERT_EQ(saved["exercises"].size(), 5u);
    EXPECT_EQ(saved["exercises"][1]["questions"][0]["hidden_answer"], "red");
    EXPECT_EQ(saved["exercises"][2]["questions"][0]["right_items"], Json::array({"one", "two"}));
    EXPECT_EQ(saved["button_list"][0]["mp3"], nullptr);
    EXPECT_EQ(saved["button_list"][1]["mp3"], "en/audio/hello.mp3");
    EXPECT_EQ(saved["flash_cards"].size(), 3u);
    EXPECT_EQ(saved["mini_stories"][0]["lines"][1]["notes"], "formal");
    EXPECT_EQ(saved["table_collection"][0]["columns"], Json::array({"Person", "Singular", "Plural", "English"}));
    EXPECT_EQ(saved["table_collection"][0]["data"][1][2]["content"], "sois");
    EXPECT_EQ(FolderTree::readBytes(root() + QStringLiteral("/en/audio/hello.mp3")), "ID3 hello");
    // With five exercises of one question each, the stored total is expected to be 5.
    EXPECT_EQ(stored()->totalScore(), 5);

    // Each exercise has one question, so a right run is expected to store a score of 1.
    EXPECT_EQ(runExercise<TypedAnswerExerciseScreen>(0, [](auto* screen) { typeAnswer(screen, QStringLiteral("soy")); }), 1);
    EXPECT_EQ(runExercise<MultipleChoiceExerciseScreen>(1, [](auto* screen) {
                  for (QPushButton* choice : screen->choiceButtons()) {
                      if (choice->text() == QStringLiteral("red"))
                          click(choice);
                  }
              }),
              1);
    // Matching is done by keyboard only: Space on the chip picks it, then the row's drop box is
    // focused and takes it with Space. Row 0 gets "one" and row 1 gets "two".
    EXPECT_EQ(runExercise<MatchExerciseScreen>(2, [](auto* screen) {
                  for (int row = 0; row < 2; ++row) {
                      const QString word = row == 0 ? QStringLiteral("one") : QStringLiteral("two");
                      for (MatchWordChip* chip : screen->chips()) {
                          if (chip->text() == word && chip->isEnabled()) {
                              QTest::keyClick(chip, Qt::Key_Space);
                              break;
                          }
                      }
                      screen->dropBoxes()[row]->setFocus(Qt::TabFocusReason);
                      QTest::keyClick(screen->dropBoxes()[row], Qt::Key_Space);
                  }
                  click(screen->checkButton());
              }),
              1);
    EXPECT_EQ(runExercise<RearrangeExerciseScreen>(3, [](auto* screen) {
                  // The bank buttons are clicked in sentence order, which rebuilds "soy muy
                  // feliz".
                  for (const QString& word : {QStringLiteral("soy"), QStringLiteral("muy"), QStringLiteral("feliz")}) {
                      for (WordPillButton* button : screen->bankButtons()) {
                          if (button->text() == word) {
                              click(button);
                              break;
                          }
                      }
                  }
                  click(screen->checkButton());
              }),
              1);
    EXPECT_EQ(runExercise<HearingExerciseScreen>(4, [](auto* screen) { typeAnswer(screen, QStringLiteral("gracias")); }), 1);

    // Buttons: one speaks, the other plays its clip.
    LessonDetailsScreen* lesson = openLesson();
    // The speak buttons follow the button list. The first has only TTS text and reaches the speech
    // service, while the second has a clip and reaches the audio player.
    const QList<QPushButton*> speakButtons = lesson->findChildren<QPushButton*>(QStringLiteral("speakButton"));
    ASSERT_EQ(speakButtons.size(), 2);
    click(speakButtons.at(0));
    EXPECT_TRUE(environment.speech().calls.contains(QStringLiteral("speak:rojo")));
    click(speakButtons.at(1));
    ASSERT_FALSE(environment.audio().played.isEmpty());
    EXPECT_TRUE(environment.audio().played.last().endsWith(QStringLiteral("lessonsets/en/audio/hello.mp3")));

    // Flash cards turn over.
    clickButton(lesson, "flashcardsButton");
    auto* cards = top<FlashcardScreen>();
    ASSERT_NE(cards, nullptr);
    // The position reads "1 / 3" for the first of the three cards.
    EXPECT_EQ(cards->positionText(), QStringLiteral("1 / 3"));
    cards->flipCard();
    EXPECT_TRUE(cards->isBackShown());
    navigator->goBack();
    settle();

    // The table drill: the singular forms, asked as multiple choice and answered right.
    clickButton(lesson, "tableCollectionTryItButton");
    auto* setup = top<TableExerciseSetupScreen>();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->table().columns.first(), QStringLiteral("Person"));
    // The table has four columns but only three switches, and "Person" is the first column.
    // Clicking the first switch selects column index 1, Singular.
    ASSERT_EQ(setup->columnSwitches().size(), 3);
    click(setup->columnSwitches().first());
    EXPECT_EQ(setup->selection(), QList<int>{1});
    click(setup->startButton());
    auto* drill = top<MultipleChoiceExerciseScreen>();
    ASSERT_NE(drill, nullptr);
    const int drillQuestions = static_cast<int>(drill->loop().exercise().questions.size());
    // The drill is expected to ask 3 questions, as many as the table's data rows.
    EXPECT_EQ(drillQuestions, 3);
    for (int index = 0; index < drillQuestions; ++index) {
        // Each round waits up to 5 s for the loop to reach that question and accept answers. It
        // then clicks the choice whose text equals the question's hidden answer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return drill->loop().questionIndex() == index && drill->loop().isAnswering(); }, 5000));
        const QString answer = *drill->loop().currentQuestion().hiddenAnswer;
        for (QPushButton* choice : drill->choiceButtons()) {
            if (choice->text() == answer) {
                QTest::mouseClick(choice, Qt::LeftButton, {}, choice->rect().center());
                break;
            }
        }
    }
    // After the last question the drill returns to the setup screen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return top<TableExerciseSetupScreen>() == setup; }, 5000)) << "the drill ends";
    navigator->goBack();
    settle();
    ASSERT_EQ(top<LessonDetailsScreen>(), lesson);

    // The story reveals its four lines, two speakers on two sides.
    click(lesson->findChild<MiniStoryCard*>());
    auto* story = top<MiniStoryScreen>();
    ASSERT_NE(story, nullptr);
    // Starting at 1 reveals three more lines, so one line is already shown when the story opens.
    // That makes four in all.
    for (int line = 1; line < 4; ++line)
        story->revealNextLine();
    EXPECT_EQ(story->revealedCount(), 4);
    // Ana and Luis are expected once each, in the order they first speak.
    EXPECT_EQ(MiniStoryScreen::speakerOrder(stored()->miniStories->first()),
              (QStringList{QStringLiteral("Ana"), QStringLiteral("Luis")}));
}
}  // namespace
