/*
 * Tests text entry at the level of UTF-8 code points, with two ways in. insertText() acts as the
 * player: it needs an editable, active field, filters by content type and cuts to the limit.
 * setText() acts as code: it skips the content filter but still applies the limit. Both refuse
 * malformed UTF-8 outright and leave the text as it was. Value changes from fields made by the
 * helper collect in one fixture list, which a test clears if it needs a fresh start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"

namespace sr {
namespace {

class InputFieldTest : public test::EngineTest {
protected:
    // A limit of 0 means unlimited. The listener captures the fixture, so several fields made in
    // one test append to the same list.
    InputField* field(int limit = 0, InputField::ContentType type = InputField::ContentType::Standard) {
        auto* f = SceneObject::create("input_SalePrice")->add<InputField>();
        f->characterLimit = limit;
        f->contentType = type;
        f->addValueChangedListener([this](const std::string& t) { changes.push_back(t); });
        return f;
    }
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, TypingTable) {
    using CT = InputField::ContentType;
    struct Case {
        const char* what;
        int limit;
        CT type;
        std::string before, typed;
        // False when the input is malformed or when nothing of it remains after filtering and
        // cutting. A partly usable input counts as accepted.
        bool accepted;
        std::string after;
    };
    const std::string euro = "\xE2\x82\xAC";     // U+20AC, 3 bytes
    const std::string car = "\xF0\x9F\x9A\x97";  // U+1F697, 4 bytes
    // In the limit 3 row, "a" takes one place and the euro and car signs the other two, so "z" is
    // dropped although the result is already 8 bytes long.
    const Case cases[] = {
        {"plain text", 0, CT::Standard, "", "Max's Cars", true, "Max's Cars"},
        {"multibyte counts as one", 3, CT::Standard, "a", euro + car + "z", true, "a" + euro + car},
        {"at the limit nothing fits", 2, CT::Standard, "ab", "c", false, "ab"},
        {"lone continuation byte", 0, CT::Standard, "ok", "\x80", false, "ok"},
        {"truncated sequence", 0, CT::Standard, "ok", "x\xE2\x82", false, "ok"},
        {"overlong slash", 0, CT::Standard, "ok", "\xC0\xAF", false, "ok"},
        {"surrogate half", 0, CT::Standard, "ok", "\xED\xA0\x80", false, "ok"},
        {"beyond U+10FFFF", 0, CT::Standard, "ok", "\xF4\x90\x80\x80", false, "ok"},
        {"broken tail refuses the valid head too", 0, CT::Standard, "", "abc\xFF", false, ""},
        {"control characters dropped", 0, CT::Standard, "", "a\nb\tc", true, "abc"},
        {"digits in number mode", 0, CT::WholeNumber, "12", "345", true, "12345"},
        {"letter refused in number mode", 0, CT::WholeNumber, "12", "x", false, "12"},
        {"no sign in number mode", 0, CT::WholeNumber, "", "-5", true, "5"},
        {"paste keeps only the digits", 0, CT::WholeNumber, "", "4,950 coins", true, "4950"},
        {"non-ASCII digits refused", 0, CT::WholeNumber, "", "\xD9\xA3", false, ""},  // ARABIC-INDIC THREE
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* f = field(c.limit, c.type);
        f->setTextWithoutNotify(c.before);
        changes.clear();
        EXPECT_EQ(f->insertText(c.typed), c.accepted);
        EXPECT_EQ(f->text(), c.after);
        // An accepted insertion notifies once, however many characters it brings.
        EXPECT_EQ(changes.size(), c.accepted ? 1u : 0u);
    }
}

TEST_F(InputFieldTest, HugePasteIsCutToTheLimitAtACodePointBoundary) {
    auto* f = field(16);
    std::string paste;
    // Gives 10,000 code points in 15,000 bytes, so a limit counted in bytes would give a different
    // length from one counted in code points.
    for (int i = 0; i < 10000; ++i) paste += (i % 2 ? "\xC3\xA9" : "x");  // alternating 1- and 2-byte
    EXPECT_TRUE(f->insertText(paste));
    EXPECT_EQ(InputField::codePoints(f->text()), 16u);
    EXPECT_EQ(f->text().size(), 24u);  // 8 x 1 byte + 8 x 2 bytes
    EXPECT_TRUE(InputField::isValidUtf8(f->text()));
    EXPECT_FALSE(f->insertText("y"));
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCodePoint) {
    auto* f = field();
    f->insertText("a\xE2\x82\xAC");
    EXPECT_TRUE(f->backspace());
    EXPECT_EQ(f->text(), "a");
    EXPECT_TRUE(f->backspace());
    // The field is empty by now: backspace reports false and adds no fourth entry to the changes.
    EXPECT_FALSE(f->backspace());
    EXPECT_EQ(changes, (std::vector<std::string>{"a\xE2\x82\xAC", "a", ""}));
}

TEST_F(InputFieldTest, CodeSetsAnyValidTextCutToTheLimitButNotBrokenText) {
    auto* f = field(4, InputField::ContentType::WholeNumber);
    EXPECT_TRUE(f->setText("12,345"));  // no content filter from code, limit applies
    EXPECT_EQ(f->text(), "12,3");
    EXPECT_FALSE(f->setText("9\xFF"));
    EXPECT_EQ(f->text(), "12,3");
    // The return value tells whether the text was valid, not whether it changed, so repeating the
    // current text gives true without a notification.
    EXPECT_TRUE(f->setText("12,3"));  // same text: no notification
    EXPECT_EQ(changes, (std::vector<std::string>{"12,3"}));
}

TEST_F(InputFieldTest, TypingNeedsAnEditableVisibleFieldAndEndEditReportsTheText) {
    auto* f = field();
    std::vector<std::string> ended;
    f->addEndEditListener([&](const std::string& t) { ended.push_back(t); });
    f->readOnly = true;
    EXPECT_FALSE(f->insertText("1"));
    f->readOnly = false;
    f->interactable = false;
    EXPECT_FALSE(f->insertText("1"));
    f->interactable = true;
    f->object()->setActive(false);
    EXPECT_FALSE(f->insertText("1"));
    f->object()->setActive(true);
    // Typing itself does not depend on focus, as the tests above insert without it; it is taken
    // here so that endEdit() has a focus to release.
    f->focus();
    EXPECT_TRUE(f->insertText("4950"));
    f->endEdit();
    EXPECT_FALSE(f->focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"4950"}));
}

}  // namespace
}  // namespace sr
