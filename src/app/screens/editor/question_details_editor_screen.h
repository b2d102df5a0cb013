#pragma once

#include "models/exercise_type.h"
#include "models/question.h"
#include "screens/editor/editor_screen.h"

class FormField;
class MatchPairsEditor;
class MediaReferenceField;
class TextListEditor;

// One question with the fields its exercise kind uses: question and hint always, a picture,
// and the answer fields of the kind (the answer text, the choices, the items of the answer, the
// matching pairs, the text to scramble). Fields of other kinds are kept as they are, so a
// question moved to another kind loses nothing. It writes nothing itself: saving hands the
// edited question to questionSaved() and closes, after checking that the question can be
// answered (the message names the field that is missing). Back returns nothing.
class QuestionDetailsEditorScreen : public EditorScreen {
    Q_OBJECT

public:
    QuestionDetailsEditorScreen(Question question, ExerciseType kind, QString locale, QWidget* parent = nullptr);

    FormField* field(const QString& objectName) const;
    MediaReferenceField* imageField() const { return image_; }
    TextListEditor* choicesEditor() const { return choices_; }
    TextListEditor* answerItemsEditor() const { return answerItems_; }
    MatchPairsEditor* pairsEditor() const { return pairs_; }

    // The question as saving would hand it on.
    Question editedQuestion() const;
    // What keeps the question from being saved, naming the field; empty when it can be saved.
    QString problem() const;
    // The save button: check, hand on, close. False when it stayed open.
    bool saveQuestion();

Q_SIGNALS:
    void questionSaved(const Question& question);

protected:
    bool hasUnsavedChanges() const override;

private:
    void buildForm();
    void pickAndCopyImage();
    bool uses(std::initializer_list<ExerciseType> kinds) const;

    Question original_;
    ExerciseType kind_;
    QString locale_;
    FormField* question_ = nullptr;
    FormField* hint_ = nullptr;
    MediaReferenceField* image_ = nullptr;
    FormField* answer_ = nullptr;
    TextListEditor* answerItems_ = nullptr;
    TextListEditor* choices_ = nullptr;
    MatchPairsEditor* pairs_ = nullptr;
    FormField* scramble_ = nullptr;
    bool imageRemoved_ = false;
};
