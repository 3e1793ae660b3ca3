// Text fields: what typing puts into them, and which field the keyboard's
// focus (a tap) sends the frame's typed text to.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/input/InputSystem.h"

using engine::UiTextInput;
using uitest::px;
using uitest::UiScene;

namespace {

using Content = UiTextInput::Content;

// A text field on a 140 x 40 sprite, as the scenes build them.
UiTextInput& field(UiScene& s, const std::string& name, engine::Vec2 at, Content content = Content::Any,
                   int limit = 0) {
    engine::Object& o = s.object(name, nullptr, at);
    auto& sprite = o.addComponent<engine::UiSprite>();
    sprite.width = 140;
    sprite.height = 40;
    auto& f = o.addComponent<UiTextInput>();
    f.content = content;
    f.characterLimit = limit;
    return f;
}

TEST(TextInputs, TypingKeepsWhatTheFieldsRulesTake) {
    struct Case {
        const char* what;
        Content content;
        int limit;
        std::string before, typed, after;
    };
    const std::string sixtyFour(UiTextInput::kMaxCharacters, 'x');
    const Case cases[] = {
        {"letters and blanks", Content::Any, 0, "", "Ab 1!", "Ab 1!"},
        {"backspace takes the last character", Content::Any, 0, "abc", "\b\bz", "az"},
        {"backspace on nothing", Content::Any, 0, "", "\b\b7", "7"},
        {"backspace takes a whole character", Content::Any, 0, "a\xC3\xA9", "\b", "a"},
        {"enter ends the typing", Content::Any, 0, "", "a\nb", "a"},
        {"escape ends the typing", Content::Any, 0, "",
         "a\x1b"
         "b",
         "a"},
        {"so does a carriage return", Content::Any, 0, "", "a\rb", "a"},
        {"control characters are dropped", Content::Any, 0, "", "a\tb\x01\x7F", "ab"},
        {"broken UTF-8 is dropped", Content::Any, 0, "", "a\xC3z\xFF\xE2\x82", "az"},
        {"UTF-8 characters are kept whole", Content::Any, 0, "", "\xC3\xA9\xE2\x82\xAC", "\xC3\xA9\xE2\x82\xAC"},
        {"the limit counts characters", Content::Any, 3, "",
         "\xC3\xA9"
         "abcd",
         "\xC3\xA9"
         "ab"},
        {"no field takes more than the most", Content::Any, 0, sixtyFour, "y", sixtyFour},
        {"a limit above the most is the most", Content::Any, 1000, sixtyFour, "y", sixtyFour},
        {"a number takes digits", Content::Integer, 0, "", "2a5 .x", "25"},
        {"a minus sign goes first only", Content::Integer, 0, "", "-5-", "-5"},
        {"a minus sign after a digit is refused", Content::Integer, 0, "7", "-", "7"},
        {"a minus sign first again after backspace", Content::Integer, 0, "7", "\b-", "-"},
        {"no plus sign", Content::Integer, 0, "", "+5", "5"},
        {"a number's limit", Content::Integer, 10, "", "999999999999", "9999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene s;
        UiTextInput& f = field(s, "Input", {0, 0}, c.content, c.limit);
        f.value = c.before;
        f.type(c.typed);
        EXPECT_EQ(f.value, c.after);
    }
}

TEST(TextInputs, AScenesTextIsHeldToTheSameRules) {
    UiScene s;
    engine::Object& o = s.world.createObjectUnawake("Input", s.rootObj);
    auto& f = o.addComponent<UiTextInput>();
    f.content = Content::Integer;
    f.characterLimit = 4;
    f.value = "12ab-345";
    s.world.wake(o);
    EXPECT_EQ(f.value, "1234");
}

// The tapped field takes the frame's typed text, through the input back-end
// as a window's text events bring it; the other field takes none.
TEST(TextInputs, ATapGivesTheFocusAndTheTypedTextGoesThere) {
    UiScene s;
    UiTextInput& a = field(s, "A", {-200, 0});
    UiTextInput& b = field(s, "B", {200, 0});
    s.button("Ok", nullptr, {0, -150});
    auto& input = s.world.system<engine::InputSystem>().script();
    auto step = [&] { s.world.step(1.0f / 60); };

    input.typeText("lost");  // nobody has the focus
    step();
    EXPECT_EQ(a.value, "");
    EXPECT_EQ(s.ui().textFocus(), nullptr);

    s.ui().tap(px(-200, 0));
    EXPECT_TRUE(a.focused());
    input.typeText("12");
    step();
    input.typeText("3");
    step();
    EXPECT_EQ(a.value, "123");
    EXPECT_EQ(b.value, "");
    std::string dump = s.ui().dump();
    EXPECT_NE(dump.find("A: sprite none 140x40; input \"123\" (typing)"), std::string::npos) << dump;

    // A tap on the other field moves the focus; one on a button ends it.
    s.ui().tap(px(200, 0));
    EXPECT_TRUE(b.focused());
    EXPECT_FALSE(a.focused());
    s.ui().tap(px(0, -150));
    EXPECT_EQ(s.ui().textFocus(), nullptr);
    EXPECT_EQ(uitest::journal().back(), "Ok:click@Ok") << "the tap that ends the typing still clicks";

    // Enter ends it (what follows goes nowhere), and so does the field leaving the screen.
    s.ui().tap(px(-200, 0));
    input.typeText("4\n5");
    step();
    EXPECT_EQ(a.value, "1234");
    EXPECT_EQ(s.ui().textFocus(), nullptr);
    s.ui().tap(px(-200, 0));
    a.object().setActive(false);
    input.typeText("6");
    step();
    EXPECT_EQ(s.ui().textFocus(), nullptr);
    EXPECT_EQ(a.value, "1234");
}

}  // namespace
