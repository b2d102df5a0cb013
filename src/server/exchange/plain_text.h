#pragma once

#include <string>
#include <string_view>

// Text from requests shown on one line of a log, a terminal or a mail header.
class PlainText {
public:
    // Control characters (line breaks, escape sequences that could steer a terminal) each
    // become a space, so the text can neither start a line of its own nor change the display.
    static std::string oneLine(std::string_view text);
};
