#pragma once
// Makes a panel pop in whenever it becomes active: it grows to full size in
// one of three ways chosen at random while fading in, over a third of a
// second (game time). Deactivation shrinks it again, so every activation pops
// in from nothing. The panel's resting place is the world origin, where the
// pop-in leaves it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class UiPanel;
}

class UItransform : public engine::Component {
    ZK_COMPONENT(UItransform, engine::Component)
public:
    // The effects, in the order of the random choice.
    enum Effect : int { Grow = 0, Widen = 1, Heighten = 2 };
    static constexpr float kSpeed = 3;  // growth per second: a third of a second in all

    engine::Handle<engine::UiPanel> panel;  // the panel on this object

    // Takes the panel, makes it transparent and shrinks the object to nothing.
    void onCreate() override;
    void onEnable() override;
    // Transparent, shrunk, back at the world origin.
    void onDisable() override;

    // The scale an effect grows from.
    static engine::Vec3 startScale(int effect);

private:
    engine::Routine popIn();
    void setAlpha(float a);
};
