/*
 * Gives widgets their local rectangles and dump descriptions, and filters the text that goes into
 * input fields. Values loaded from a scene reach the members directly, so the onCreate methods put
 * them through the same checks as the setters or typing. Keyboard focus is held by UiSystem, not
 * by the field: a release over the field asks for it, UiSystem then feeds type(), and a line break
 * or escape gives it back.
 */
#include "engine/ui/UiWidget.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN fails v > 0

bool UiWidget::localRect(Rect& out) const {
    // The pivot is a fraction of the size and marks the object's origin: 100x40 with pivot (0.5,
    // 0.5) gives a rectangle starting at (-50, -20).
    out = {-pivot.x * width, -pivot.y * height, width, height};
    return true;
}

void UiWidget::bind(ClassBinder<UiWidget>& b) {
    b.field("width", &UiWidget::width);
    b.field("height", &UiWidget::height);
    b.field("pivot", &UiWidget::pivot);
    b.field("depth", &UiWidget::depth);
    b.field("color", &UiWidget::color);
}

ZK_REGISTER_COMPONENT(UiWidget)

namespace {
void describeTint(const Color& c, std::string& out) {
    // Alpha is not compared, so a colour that differs from white only in alpha adds nothing here.
    if (c.r != 1 || c.g != 1 || c.b != 1) out += " color=" + uiColor(c);
}
}  // namespace

// ---------------------------------------------------------------------------

bool UiLabel::describe(std::string& out) const {
    out += "label " + uiQuoted(text);
    describeTint(color, out);
    return true;
}

bool UiLabel::localRect(Rect& out) const {
    if (lineHeight <= 0) return UiWidget::localRect(out);
    // The height follows the text and replaces the widget's own: "a\nb" at line height 20 is 40
    // high, and with pivot.y 0.5 starts at -20. Empty text still counts as one line.
    const float lines = 1 + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    const float h = lines * lineHeight;
    out = {-pivot.x * width, -pivot.y * h, width, h};
    return true;
}

void UiLabel::bind(ClassBinder<UiLabel>& b) {
    b.field("text", &UiLabel::text);
    b.field("lineHeight", &UiLabel::lineHeight);
    b.field("alignLeft", &UiLabel::alignLeft);
    b.field("backdrop", &UiLabel::backdrop);
}

ZK_REGISTER_COMPONENT(UiLabel)

// ---------------------------------------------------------------------------

void UiSprite::setSpriteName(std::string name) {
    // The name is kept even when the atlas lacks it; the check only warns.
    spriteName_ = std::move(name);
    if (atlas && !spriteName_.empty() && !atlas->has(spriteName_))
        Log::warning(
            Log::join("UiSprite on '", this->name(), "': atlas '", atlas->path, "' has no sprite '", spriteName_, "'"));
}

void UiSprite::setFillAmount(float f) { fillAmount_ = clamp01(f); }

std::optional<Vec2> UiSprite::nativeSize(std::string_view spriteName) const {
    if (!atlas) return std::nullopt;
    if (const Vec2* s = atlas->spriteSize(spriteName)) return *s;
    return std::nullopt;
}

void UiSprite::onCreate() {
    UiWidget::onCreate();
    // bind() exposes the member itself, so a loaded value has not been through setFillAmount().
    fillAmount_ = clamp01(fillAmount_);
    setSpriteName(spriteName_);  // warns about a name the file got wrong
}

bool UiSprite::describe(std::string& out) const {
    out += "sprite " + (spriteName_.empty() ? std::string("none") : spriteName_);
    if (atlas && !spriteName_.empty() && !atlas->has(spriteName_)) out += " (missing)";
    out += ' ' + uiNumber(width) + "x" + uiNumber(height);
    if (fillAmount_ < 1) out += " fill=" + uiNumber(fillAmount_);
    describeTint(color, out);
    return true;
}

void UiSprite::bind(ClassBinder<UiSprite>& b) {
    b.field("atlas", &UiSprite::atlas);
    b.field("sprite", &UiSprite::spriteName_);
    b.field("fillAmount", &UiSprite::fillAmount_);
}

ZK_REGISTER_COMPONENT(UiSprite)

// ---------------------------------------------------------------------------

namespace {
// The length of the UTF-8 sequence that starts with byte b, 0 for a byte
// that cannot start one.
std::size_t sequenceLength(unsigned char b) {
    if (b < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; bytes
    // above 0xF4 would go past U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

bool UiTextInput::focused() const {
    const UiSystem* ui = world().findSystem<UiSystem>();
    // A world without a UiSystem simply has no focused field.
    return ui && ui->textFocus() == this;
}

int UiTextInput::length() const {
    int n = 0;
    // Counts characters by skipping continuation bytes: "é" is the two bytes C3 A9 and counts as
    // one.
    for (char c : value) n += !continuation(static_cast<unsigned char>(c));
    return n;
}

bool UiTextInput::takes(std::string_view ch) const {
    // Zero or a negative limit means kMaxCharacters, which also caps larger limits.
    const int limit = characterLimit > 0 ? std::min(characterLimit, kMaxCharacters) : kMaxCharacters;
    if (length() >= limit) return false;
    const auto first = static_cast<unsigned char>(ch[0]);
    if (ch.size() == 1 && (first < 0x20 || first == 0x7F)) return false;  // control characters
    // Looking at the first byte is enough, since digits and the minus sign are single bytes. A
    // minus is taken only while the field is empty.
    if (content == Content::Integer) return (first >= '0' && first <= '9') || (first == '-' && value.empty());
    return true;
}

void UiTextInput::type(std::string_view typed) {
    for (std::size_t i = 0; i < typed.size();) {
        const auto b = static_cast<unsigned char>(typed[i]);
        // Backspace removes a whole character: the continuation bytes go first, then the byte that
        // started it. On an empty value it does nothing.
        if (b == '\b') {
            while (!value.empty() && continuation(static_cast<unsigned char>(value.back()))) value.pop_back();
            if (!value.empty()) value.pop_back();
            ++i;
            continue;
        }
        if (b == '\n' || b == '\r' || b == 0x1B) {  // the typing ends: what follows is not this field's
            // Text may be fed to a field without the focus, as onCreate does; that must not end
            // the typing in another field.
            if (focused()) world().system<UiSystem>().setTextFocus(nullptr);
            return;
        }
        std::size_t n = sequenceLength(b);
        bool whole = n > 0 && i + n <= typed.size();
        // For the bytes E2 82 41 the third is no continuation, so E2 is dropped, then 82, which
        // cannot start a sequence, and 41 is taken as "A".
        for (std::size_t k = 1; whole && k < n; ++k) whole = continuation(static_cast<unsigned char>(typed[i + k]));
        if (!whole) {  // a broken sequence: its first byte is dropped
            ++i;
            continue;
        }
        const std::string_view ch = typed.substr(i, n);
        // A refused character is skipped and the rest still tried: "1a2" in an Integer field
        // leaves "12".
        if (takes(ch)) value.append(ch);
        i += n;
    }
}

void UiTextInput::pointerReleased(Vec2, bool over) {
    // Focus comes on release, so a press that slides off the field does not start typing.
    if (over) world().system<UiSystem>().setTextFocus(this);
}

void UiTextInput::onCreate() {
    UiElement::onCreate();
    // What a scene gave is held to the same rules as what is typed.
    std::string given = std::move(value);
    // The value must be empty before type() runs, because the length limit and the minus rule look
    // at what it already holds. Given text is cut at its first line break.
    value.clear();
    type(given);
}

bool UiTextInput::describe(std::string& out) const {
    out += "input " + uiQuoted(value);
    if (focused()) out += " (typing)";
    return true;
}

void UiTextInput::bind(ClassBinder<UiTextInput>& b) {
    b.field("value", &UiTextInput::value);
    b.field("content", &UiTextInput::content, FieldRange{0, 1});
    b.field("characterLimit", &UiTextInput::characterLimit, FieldRange{0, kMaxCharacters});
}

ZK_REGISTER_COMPONENT(UiTextInput)

}  // namespace engine
