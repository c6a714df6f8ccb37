#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Widget.h"

namespace sr {

// A single-line text field. Text is UTF-8; the player's typing and pasting arrive through
// insertText, code writes through setText. Text is appended at the end (there is no caret model).
class InputField : public Widget {
public:
    enum class ContentType {
        Standard,
        // Digits 0-9 only. No sign: every number the game asks for (prices) is non-negative.
        WholeNumber,
    };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;   // in code points; 0 = no limit
    std::string placeholder;  // shown by the front end while the text is empty
    bool interactable = true;
    bool readOnly = false;
    float fontSize = 36.0f;

    const std::string& text() const { return text_; }
    std::size_t length() const { return codePoints(text_); }

    // Typing or pasting. Refused whole (false, nothing changes) when the input is not valid UTF-8,
    // or the field is read-only, not interactable or not visible. Otherwise characters the field
    // does not take (control characters; non-digits in whole-number mode) are dropped and what is
    // left is appended up to the character limit, cut at a code-point boundary. True when at least
    // one character was added.
    bool insertText(std::string_view typed);
    // Removes the last code point; false when empty or refused as above.
    bool backspace();
    // From code: any valid UTF-8 (no content filter), cut to the character limit. False, and nothing
    // changes, for invalid UTF-8. Listeners hear of it when the text changed.
    bool setText(std::string_view text);
    void setTextWithoutNotify(std::string_view text);

    bool focused() const { return focused_; }
    void focus() { focused_ = true; }
    // The player finished editing (enter, or focus lost): end-edit listeners get the text.
    void endEdit();

    void addValueChangedListener(std::function<void(const std::string&)> f) {
        changed_.push_back(std::move(f));
    }
    void addEndEditListener(std::function<void(const std::string&)> f) { endEdit_.push_back(std::move(f)); }
    void removeAllListeners() {
        changed_.clear();
        endEdit_.clear();
    }

    static bool isValidUtf8(std::string_view s);
    // Code points in valid UTF-8.
    static std::size_t codePoints(std::string_view s);

private:
    bool editable() const { return interactable && !readOnly && visible(); }
    std::string cutToLimit(std::string_view s) const;
    void changeTo(std::string s);

    std::string text_;
    bool focused_ = false;
    std::vector<std::function<void(const std::string&)>> changed_;
    std::vector<std::function<void(const std::string&)>> endEdit_;
};

}  // namespace sr
