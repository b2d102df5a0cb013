#pragma once

#include "server_options.h"

#include <ostream>

class LessonServerStorage;

// The operator's commands on a data folder, safe to run while the server serves it: approving
// a waiting public lesson, listing the waiting ones, and listing exam results. Each prints to
// `out` and returns the process exit status.
class AdminCommands {
public:
    static int approve(LessonServerStorage& storage, const std::string& code, std::ostream& out);
    static int listUnapproved(LessonServerStorage& storage, std::ostream& out);
    static int listResults(LessonServerStorage& storage, const std::optional<std::string>& email, std::ostream& out);
};
