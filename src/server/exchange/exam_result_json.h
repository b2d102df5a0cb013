#pragma once

#include "storage/stored_exam_result.h"

#include <string_view>

// The exam result a learner's application sends ("postexam.php"): a JSON object with
// "studentName", "lessonName", "score", "totalScore", "timeTaken", "mistakes" and "examEmail",
// read with the application's strict field reader.
class ExamResultJson {
public:
    static constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
    static constexpr std::size_t kMaxMistakes = 5000;

    // The result's fields (not its id, time or mail state). Throws RequestRefused naming the
    // first problem.
    static StoredExamResult read(std::string_view body);
};
