#pragma once
#include <cstddef>
#include <string_view>

namespace sr {

// Walking UTF-8 text one code point at a time.
class Utf8 {
public:
    // Length in bytes of the sequence that starts at s[i], or 0 when it is broken (bad lead byte,
    // missing or bad continuation, overlong form, surrogate, beyond U+10FFFF).
    static std::size_t sequenceLength(std::string_view s, std::size_t i);
    // The bytes of the code point at s[i]: a broken sequence counts as its one byte, so a walk
    // over any text always moves on.
    static std::string_view characterAt(std::string_view s, std::size_t i);
};

}  // namespace sr
