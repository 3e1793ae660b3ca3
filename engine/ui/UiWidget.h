#pragma once
// Retained widgets: a rectangle in the object's local units with a colour and
// a draw depth; labels and atlas sprites are widgets. A text input holds the
// text typed into it.
#include <memory>
#include <optional>

#include "engine/ui/Atlas.h"
#include "engine/ui/UiElement.h"

namespace engine {

class UiWidget : public UiElement {
    ZK_COMPONENT(UiWidget, UiElement)
public:
    float width = 100;       // units
    float height = 100;      // units
    Vec2 pivot{0.5f, 0.5f};  // the object's origin inside the rectangle: (0, 0) lower-left, (1, 1) upper-right
    int depth = 0;           // within its panel: higher is drawn over lower and hit first
    Color color = Color::white();

    bool localRect(Rect& out) const override;
    bool visual() const override { return true; }
    static void bind(ClassBinder<UiWidget>& b);
};

class UiLabel : public UiWidget {
    ZK_COMPONENT(UiLabel, UiWidget)
public:
    std::string text;
    // Above 0, the box is as tall as the text's lines (their count times
    // this, units) rather than `height`, about the same pivot: a label that
    // shows one line or a list is as tall as what it shows.
    float lineHeight = 0;
    // Lines start at the box's left edge instead of centring (a list).
    bool alignLeft = false;
    // Drawn behind the text over the whole box when its alpha is above 0, so
    // the text reads over any picture.
    Color backdrop{0, 0, 0, 0};

    bool localRect(Rect& out) const override;
    bool describe(std::string& out) const override;
    static void bind(ClassBinder<UiLabel>& b);
};

// A sprite from an atlas, tinted by the widget colour, drawn up to its fill
// amount (0: nothing, 1: whole).
class UiSprite : public UiWidget {
    ZK_COMPONENT(UiSprite, UiWidget)
public:
    std::shared_ptr<Atlas> atlas;

    const std::string& spriteName() const { return spriteName_; }
    // A name the atlas lacks is kept (the sprite draws nothing) and warned about.
    void setSpriteName(std::string name);

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (NaN reads as 0).
    void setFillAmount(float f);

    // The size of a sprite of this widget's atlas, in atlas pixels; nullopt
    // without an atlas or when it has no sprite of that name.
    std::optional<Vec2> nativeSize(std::string_view name) const;

    bool describe(std::string& out) const override;
    void onCreate() override;
    static void bind(ClassBinder<UiSprite>& b);

private:
    std::string spriteName_;
    float fillAmount_ = 1;
};

// A text field: a tap on it (its object's widget is its area) gives it the
// keyboard's focus, and the text typed then goes into it (UiSystem routes
// Input::inputString() to it): characters are added at the end, '\b' takes
// the last one off, and Enter or Escape, a tap anywhere else or the field
// leaving the screen ends the typing. What it takes is bounded: at most
// `characterLimit` characters (never more than kMaxCharacters), and with
// Content::Integer only a whole number (digits, a minus sign first). Control
// characters and broken UTF-8 are dropped.
class UiTextInput : public UiElement {
    ZK_COMPONENT(UiTextInput, UiElement)
public:
    // Stored as int in data: 0 any text, 1 a whole number.
    enum class Content : int { Any = 0, Integer = 1 };
    static constexpr int kMaxCharacters = 64;

    std::string value;
    Content content = Content::Any;
    int characterLimit = 0;  // 0: kMaxCharacters

    // This field has the keyboard's focus.
    bool focused() const;
    // Takes typed text as the keyboard gives it (see above), up to an Enter
    // or Escape; the field need not have the focus (UiSystem gives only the
    // focused one text).
    void type(std::string_view typed);
    // Characters in `value` (UTF-8 code points).
    int length() const;

    bool pressable() const override { return true; }
    void pointerReleased(Vec2 pixel, bool over) override;
    bool describe(std::string& out) const override;
    void onCreate() override;
    static void bind(ClassBinder<UiTextInput>& b);

private:
    bool takes(std::string_view character) const;
};

// Clamps to 0..1; NaN becomes 0. Fill amounts, progress values, alphas.
float clamp01(float v);

}  // namespace engine
