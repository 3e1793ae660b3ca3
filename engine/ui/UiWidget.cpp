#include "engine/ui/UiWidget.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

float clamp01(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN fails v > 0

bool UiWidget::localRect(Rect& out) const {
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
    const float lines = 1 + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    const float h = lines * lineHeight;
    out = {-pivot.x * width, -pivot.y * h, width, h};
    return true;
}

void UiLabel::bind(ClassBinder<UiLabel>& b) {
    b.field("text", &UiLabel::text);
    b.field("lineHeight", &UiLabel::lineHeight);
}

ZK_REGISTER_COMPONENT(UiLabel)

// ---------------------------------------------------------------------------

void UiSprite::setSpriteName(std::string name) {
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

bool UiTextInput::describe(std::string& out) const {
    out += "input " + uiQuoted(value);
    return true;
}

void UiTextInput::bind(ClassBinder<UiTextInput>& b) { b.field("value", &UiTextInput::value); }

ZK_REGISTER_COMPONENT(UiTextInput)

}  // namespace engine
