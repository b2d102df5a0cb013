#pragma once

#include "screens/typed_answer_exercise_screen.h"

// Fill in the blank: the sentence is shown with its gap and the learner types what is missing.
class FillInTheBlankExerciseScreen : public TypedAnswerExerciseScreen {
    Q_OBJECT

public:
    FillInTheBlankExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise, QWidget* parent = nullptr);

protected:
    std::optional<QString> shownQuestionText(const Question& question) const override;
    QString spokenQuestion(const Question& question) const override;
    QString mistakeText(const Question& question, const QString& trimmedAnswer) const override;
    bool keepsAnswerFieldWhileRevealing() const override;
    const char* wrongAnswerKey() const override { return "feedback_incorrect_fill_in_the_blank"; }
};
