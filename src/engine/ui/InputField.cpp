/*
 * Edits a UTF-8 string by whole code points and reports changes to listeners. Typed input is
 * filtered and trimmed to the remaining room before it is appended; text from code is only
 * validated and cut. Both end in changeTo, as backspace does, while the silent setter writes text_
 * directly. Input is validated before it is stored, so later steps can split text_ without
 * checking it again.
 */
#include "engine/ui/InputField.h"

#include <cstdint>

#include "engine/ui/Utf8.h"

namespace sr {

bool InputField::isValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8::sequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::size_t InputField::codePoints(std::string_view s) {
    std::size_t count = 0;
    // Counts the bytes that are not continuation bytes (10xxxxxx): "aé" is 61 C3 A9, so three
    // bytes count as 2.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string InputField::cutToLimit(std::string_view s) const {
    if (characterLimit <= 0) return std::string(s);
    std::size_t i = 0, count = 0;
    while (i < s.size() && count < static_cast<std::size_t>(characterLimit)) {
        // Callers validate first, so the length is never 0 and i stays on a code-point boundary.
        i += Utf8::sequenceLength(s, i);
        ++count;
    }
    return std::string(s.substr(0, i));
}

void InputField::changeTo(std::string s) {
    if (s == text_) return;
    text_ = std::move(s);
    // Iterates a copy, so a listener may add or remove listeners. If one sets the text again,
    // those after it get the newer text.
    const auto ls = changed_;
    for (const auto& f : ls)
        if (f) f(text_);
}

bool InputField::insertText(std::string_view typed) {
    if (!editable() || !isValidUtf8(typed)) return false;
    std::string kept;
    kept.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t n = Utf8::sequenceLength(typed, i);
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
        // Also keeps the unsigned limit - have below from wrapping round.
        if (have >= limit) return false;
        // Cut the addition, not the whole text, so existing text over a lowered limit stays.
        std::size_t i = 0, count = 0;
        while (i < kept.size() && count < limit - have) {
            i += Utf8::sequenceLength(kept, i);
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
    // Walks back to the lead byte: for 61 C3 A9, end goes from 2 to 1 and "a" remains.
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
