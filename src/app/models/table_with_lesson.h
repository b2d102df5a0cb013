#pragma once

#include "models/table.h"

#include <memory>

struct Lesson;

// A grammar table together with the lesson that holds it, for screens that list the tables
// of several lessons. The lesson is the store's own record, shared rather than copied.
struct TableWithLesson {
    Table table;
    std::shared_ptr<Lesson> lesson;
};
