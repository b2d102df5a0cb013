/*
 * Checks UTF-8 by decoding each multi-byte sequence in full. ASCII bytes advance by one. A lead
 * byte fixes the sequence length at 2, 3 or 4 and supplies the first bits. Each following byte
 * must be a continuation byte and adds six more bits.
 */
#include "exchange/utf8.h"

#include <cstdint>

bool Utf8::isValid(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t size = bytes.size();
    while (i < size) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        std::uint32_t codePoint = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            // A stray continuation byte (0x80–0xBF) or a byte from 0xF8 up cannot start a
            // sequence.
            return false;
        }
        // A sequence cut off at the end of the text is invalid.
        if (i + static_cast<std::size_t>(length) > size)
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by sequence length. For example, C0 80 decodes to 0, below 0x80, so this
        // overlong form is refused. ED A0 80 decodes to 0xD800, a surrogate. F4 90 80 80 decodes
        // to 0x110000, which is too large.
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF
            || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}
