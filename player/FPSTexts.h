#pragma once
// The first-person path's small text displays and its colour-flash overlay.
// Each text display writes the UiLabel on its own object every frame; the
// values they show come from the scene (nothing in the game writes them).
#include <string>

#include "engine/core/Component.h"

namespace engine {
class UiLabel;
class UiWidget;
}  // namespace engine
class FPSRigidBodyWalker;

// "Health : " and the health value.
class HealthText : public engine::Component {
    ZK_COMPONENT(HealthText, engine::Component)
public:
    float healthGui = 0;
    engine::Color textColor = engine::Color::white();
    float horizontalOffset = 0.0425f, verticalOffset = 0.075f;  // screen shares, for a drawing back-end

    static void bind(engine::ClassBinder<HealthText>& b);
    void onFrame() override;
};

// "Ammo : " magazine " / " spare clips.
class AmmoText : public engine::Component {
    ZK_COMPONENT(AmmoText, engine::Component)
public:
    int ammoGui = 0, ammoGui2 = 0;
    engine::Color textColor = engine::Color::white();
    float horizontalOffset = 0.95f, verticalOffset = 0.075f;
    float horizontalOffsetAmt = 0.78f, verticalOffsetAmt = 0.1f;

    static void bind(engine::ClassBinder<AmmoText>& b);
    void onStart() override;
    void onFrame() override;
};

// The controls hint: "Press F1 for controls" until the player first moves
// (or presses the help key), then it fades and becomes the control list,
// which the help key shows and hides.
class HelpText : public engine::Component {
    ZK_COMPONENT(HelpText, engine::Component)
public:
    static constexpr const char* kHint = "Press F1 for controls";
    static const char* const kControls;

    engine::Color textColor = engine::Color::white();
    float horizontalOffset = 0.0425f, verticalOffset = 0.075f;
    float fadeTime = 5;         // seconds after the start before the hint may fade
    bool helpTextState = true;  // the hint is still up
    bool initialHide = true;    // the control list starts hidden
    bool moveState = true;      // waiting for the first move or key
    float startTime = 0, moveTime = 0;

    static void bind(engine::ClassBinder<HelpText>& b);
    void onStart() override;
    void onFrame() override;

private:
    void showControls();
    bool byKey_ = false;
    // The level's walker, looked up again only once it is gone or inactive
    // (a lookup walks every object of the level).
    engine::Handle<FPSRigidBodyWalker> walker_;
};

// A full-screen colour that fades out and removes its object.
class PainFade : public engine::Component {
    ZK_COMPONENT(PainFade, engine::Component)
public:
    static constexpr int kLayer = 14;

    // Shows `color` over the screen and fades it out over fadeLength seconds.
    void FadeIn(engine::Color color, float fadeLength);
    engine::Routine DoFade(float fadeLength, bool destroyTexture);

private:
    engine::Color color_ = engine::Color::black();
};
