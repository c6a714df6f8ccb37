/*
 * Keeps the text of an input field as UTF-8 that is checked on the way in, so counting, cutting
 * and deleting can step through it without checking again. Typed text is filtered and appended,
 * while text from code replaces the whole. Both end in changeTo, which stores the string and calls
 * the change listeners; setTextWithoutNotify writes the string directly. Listener lists are copied
 * before the calls, so a listener may add or remove listeners meanwhile.
 */
#include "engine/ui/InputField.h"

#include <cstdint>

namespace sr {

namespace {
// Length in bytes of the UTF-8 sequence that starts at s[i], or 0 when it is broken
// (bad lead byte, missing or bad continuation, overlong form, surrogate, beyond U+10FFFF).
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
    const std::uint8_t c = b(i);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms, so they are left out here and the overlong
    // test below needs no two-byte case.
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
    // Tested before the loop, so a sequence cut off at the end of the input is never read past the
    // view.
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        // Six more bits per continuation byte: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;  // overlong
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;                        // surrogate halves
    if (cp > 0x10FFFF) return 0;
    return n;
}
}  // namespace

bool InputField::isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::size_t InputField::codePoints(std::string_view s) {
    std::size_t count = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string InputField::cutToLimit(std::string_view s) const {
    if (characterLimit <= 0) return std::string(s);
    std::size_t i = 0, count = 0;
    while (i < s.size() && count < static_cast<std::size_t>(characterLimit)) {
        // Needs valid UTF-8: a broken sequence has length 0 and would leave i standing still.
        i += sequenceLength(s, i);
        ++count;
    }
    return std::string(s.substr(0, i));
}

void InputField::changeTo(std::string s) {
    if (s == text_) return;
    text_ = std::move(s);
    const auto ls = changed_;
    // Listeners get text_ itself, so when one sets a new text, those after it receive the new one.
    for (const auto& f : ls)
        if (f) f(text_);
}

bool InputField::insertText(std::string_view typed) {
    if (!editable() || !isValidUtf8(typed)) return false;
    std::string kept;
    kept.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t n = sequenceLength(typed, i);
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        const bool control = n == 1 && (c < 0x20 || c == 0x7F);
        const bool refused =
            contentType == ContentType::WholeNumber ? !(n == 1 && c >= '0' && c <= '9') : control;
        if (!refused) kept.append(typed.substr(i, n));
        i += n;
    }
    if (characterLimit > 0) {
        const std::size_t have = length();
        const std::size_t limit = static_cast<std::size_t>(characterLimit);
        if (have >= limit) return false;
        // Cut the addition, not the whole text, so existing text over a lowered limit stays.
        std::size_t i = 0, count = 0;
        // With a limit of 5 and 3 code points held, at most 2 are kept.
        while (i < kept.size() && count < limit - have) {
            i += sequenceLength(kept, i);
            ++count;
        }
        kept.resize(i);
    }
    if (kept.empty()) return false;
    changeTo(text_ + kept);
    return true;
}

bool InputField::backspace() {
    if (!editable() || text_.empty()) return false;
    // Steps back over continuation bytes to the lead byte, so a three-byte character goes as a
    // whole.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    changeTo(text_.substr(0, end));
    return true;
}

bool InputField::setText(std::string_view text) {
    if (!isValidUtf8(text)) return false;
    changeTo(cutToLimit(text));
    return true;
}

void InputField::setTextWithoutNotify(std::string_view text) {
    if (isValidUtf8(text)) text_ = cutToLimit(text);
}

void InputField::endEdit() {
    focused_ = false;
    const auto ls = endEdit_;
    for (const auto& f : ls)
        if (f) f(text_);
}

}  // namespace sr
