// The first-person rig: its guns fire while the button is held (a semi-automatic
// one once a press, so the finger comes up after each shot) and scatter
// their shots in a cone some 0.06 wide (0.6 m round the aim at 10 m). From
// farther than kCloseIn most miss, so the player walks in on a target,
// shooting on the way once it is within the guns' reach of 40 m (a shot goes
// no farther); one in plain view within reach it shoots standing, through the
// sights, which steadies the kick. A walk to cover only gives the enemies
// time here, so it keeps going in, but in the knife mode.
//
// In the knife mode a gangster's hit weighs 10 to 24 and strikes as often from
// 40 m as from 4, and the pistol the mode gives scatters too widely to win a
// duel at range: there the player breaks the sight of two gangsters, or of
// one when hurt, and lets them come round to where the pistol tells; and it
// stays where the last fight left it between waves rather than walk back
// across the open to the supplies by the start, where the next wave would
// find it far out of the pistol's reach.
#include "RigStrategy.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/GameMode.h"
#include "game/GameR.h"
#include "game/ModeManagerR.h"
#include "player/FPSPlayer.h"
#include "player/PlayerWeapons.h"
#include "player/WeaponBehavior.h"

namespace {

constexpr float kCloseIn = 8;        // metres: farther targets are walked in on
constexpr float kFireRange = 40;     // metres a shot reaches
constexpr float kZoomFrom = 3;       // metres from which a person shoots through the sights
constexpr double kHoldThrow = 0.2;   // seconds the fire button is held for a throw
constexpr double kZoomRepeat = 1.5;  // seconds between taps of the zoom button

class FpsStrategy final : public RigStrategy {
public:
    explicit FpsStrategy(engine::World& world) : world_(world) {}

    const char* name() const override { return "fps"; }
    // Aimed at the head, the shots that land on it count double and most of
    // the rest still strike the body below it.
    bool aimsAtHead(float) const override { return true; }
    bool takesCover() const override { return knifeMode(); }
    // Crouched in cover and beside a hostage, over what stops it with a jump and at a run on
    // a long walk, as a person plays the rig.
    bool crouchesInCover() const override { return true; }
    bool jumpsWhenStuck() const override { return true; }
    // The knife against whoever comes to arm's length (a zombie, a knife-mode gangster), as far
    // as the knife's own swing reaches: the length of its cast, its range.
    float knifeReach() const override {
        const PlayerWeapons* set = world_.findComponent<PlayerWeapons>();
        const WeaponBehavior* knife = set ? set->slot(set->meleeSlot()) : nullptr;
        return knife ? knife->range : 0;
    }
    bool sprintsOnLongWalks() const override { return true; }
    bool fetchesSupplies() const override { return !knifeMode(); }
    bool closesInOn(float distance, bool inPlainView) const override {
        return distance > kCloseIn && !(inPlainView && distance <= kFireRange);
    }
    void steady(double now, float distance) override { zoom(now, distance >= kZoomFrom); }

    void fire(double, bool wanted) override {
        // A semi-automatic gun fires once a press: once it has, the finger comes up, to press again.
        if (wanted && held_ && semiShotFired()) wanted = false;
        if (wanted == held_) return;
        engine::UiSystem& ui = world_.system<engine::UiSystem>();
        if (wanted) ui.press("Fire");
        else ui.release("Fire");
        held_ = wanted;
    }

    void holdFire(double now, bool held) override { fire(now, held); }

    // A throw is the fire button held a moment and let go.
    void throwGrenade(double now) override { fire(now, true); }
    void afterThrow(double since) override {
        if (since > kHoldThrow) fire(0, false);
    }

    void letGo() override {
        if (!held_) return;
        try {
            world_.system<engine::UiSystem>().release("Fire");
        } catch (const std::exception&) {
            // The display is already gone with the level.
        }
        held_ = false;
    }

private:
    bool semiShotFired() const {
        const PlayerWeapons* set = world_.findComponent<PlayerWeapons>();
        const WeaponBehavior* gun = set ? set->current() : nullptr;
        return gun && gun->semiAuto && gun->semiState;
    }

    static bool knifeMode() { return GameR::modeManager && GameR::modeManager->curMode == GameMode::KnifeMode; }

    // Each tap of the zoom button toggles it; the next waits until the toggle has shown.
    void zoom(double now, bool wanted) {
        const engine::Object* p = world_.findWithTag("Player");
        const FPSPlayer* body = p ? p->getComponent<FPSPlayer>() : nullptr;
        if (!body || body->zoomed == wanted || now < nextZoom_) return;
        nextZoom_ = now + kZoomRepeat;
        try {
            world_.system<engine::UiSystem>().click("Zoom");
        } catch (const engine::UiError&) {
            // not on the screen now
        }
    }

    engine::World& world_;
    bool held_ = false;
    double nextZoom_ = 0;
};

}  // namespace

std::unique_ptr<RigStrategy> makeFpsStrategy(engine::World& world) { return std::make_unique<FpsStrategy>(world); }
