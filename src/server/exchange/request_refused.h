#pragma once

#include <stdexcept>
#include <string>

// A request that the server turns down for what it holds (a broken upload, a field too long, a
// malformed result). The message names the problem and is shown to the user as it stands.
class RequestRefused : public std::runtime_error {
public:
    explicit RequestRefused(const std::string& message) : std::runtime_error(message) {}
};
