/*
 * Replaces each control byte, below 0x20 or DEL, with a space.
 */
#include "exchange/plain_text.h"

std::string PlainText::oneLine(std::string_view text)
{
    std::string line(text);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return line;
}
