#pragma once

#include "io/json.h"
#include "models/parse_error.h"

#include <QString>
#include <QStringList>
#include <optional>

// One question of an exercise. Each exercise kind uses only some of the fields; the others
// stay empty or absent.
struct Question {
    QString question;
    std::optional<QString> hiddenAnswer;
    std::optional<QStringList> hiddenAnswers;
    QString hint;
    QStringList choices;
    std::optional<QString> image;
    std::optional<QStringList> leftItems;
    std::optional<QStringList> rightItems;
    std::optional<QString> textToScramble;

    // Throws ParseError.
    static Question fromJson(const Json& object);
    Json toJson() const;

    // Question text, hint and choices are replaced; every other argument left out keeps the
    // current value.
    Question copyWith(QString newQuestion, QString newHint, QStringList newChoices,
                      std::optional<QString> newHiddenAnswer = std::nullopt,
                      std::optional<QStringList> newHiddenAnswers = std::nullopt,
                      std::optional<QString> newImage = std::nullopt,
                      std::optional<QStringList> newLeftItems = std::nullopt,
                      std::optional<QStringList> newRightItems = std::nullopt,
                      std::optional<QString> newTextToScramble = std::nullopt) const;
};
