#pragma once

#include <QString>
#include <QStringList>
#include <memory>

struct Lesson;

// What an ended exam hands to its result screen.
struct ExamOutcome {
    std::shared_ptr<Lesson> lesson;
    int score = 0;
    int timeTakenSeconds = 0;
    QStringList mistakes;
    QString studentName;
};
