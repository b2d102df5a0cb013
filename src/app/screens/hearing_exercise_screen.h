#pragma once

#include "screens/typed_answer_exercise_screen.h"

// Hearing: the answer is spoken, not shown, and the learner types what was heard.
class HearingExerciseScreen : public TypedAnswerExerciseScreen {
    Q_OBJECT

public:
    HearingExerciseScreen(std::shared_ptr<Lesson> lesson, const Exercise& exercise, QWidget* parent = nullptr);

protected:
    std::optional<QString> shownQuestionText(const Question& question) const override;
    QString spokenQuestion(const Question& question) const override;
    QString mistakeText(const Question& question, const QString& trimmedAnswer) const override;
    bool keepsAnswerFieldWhileRevealing() const override { return true; }
    const char* wrongAnswerKey() const override { return "feedback_incorrect_fill_in_the_blank"; }
};
