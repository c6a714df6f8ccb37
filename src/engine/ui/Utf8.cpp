/*
 * Checks and decodes one UTF-8 sequence at a byte offset without keeping state; characterAt turns
 * the length found into the slice a walk steps by.
 */
#include "engine/ui/Utf8.h"

#include <cstdint>

namespace sr {

std::size_t Utf8::sequenceLength(std::string_view s, std::size_t i) {
    if (i >= s.size()) return 0;
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t c = b(i);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80) return 1;
    // C0 and C1 could only begin overlong two-byte forms, so the later overlong test needs no case
    // for n == 2.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;  // overlong
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;                        // surrogate halves
    if (cp > 0x10FFFF) return 0;
    return n;
}

std::string_view Utf8::characterAt(std::string_view s, std::size_t i) {
    if (i >= s.size()) return {};
    const std::size_t n = sequenceLength(s, i);
    return s.substr(i, n == 0 ? 1 : n);
}

}  // namespace sr
