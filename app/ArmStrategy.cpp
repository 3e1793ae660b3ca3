// The arm-model rig: a tap of the fire button is one shot where the view
// points, so the player stands, taps at a person's rate and keeps out of
// crossfire by taking cover, crouched there. The display's other buttons
// (jump, crouch, zoom, reload, switch, grenade, kit) are the driver's.
#include <string>
#include <string_view>

#include "RigStrategy.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/GameR.h"
#include "game/PropManagerR.h"
#include "game/PropR.h"
#include "player/ArmR.h"
#include "player/PlayerRManager.h"

namespace {

constexpr double kTapInterval = 0.12;  // seconds: a person's tapping rate on the fire button
constexpr float kHeadShotRange = 18;   // metres: closer than this it aims at the head

class ArmStrategy final : public RigStrategy {
public:
    explicit ArmStrategy(engine::World& world) : world_(world) {}

    const char* name() const override { return "arm"; }
    bool aimsAtHead(float distance) const override { return distance < kHeadShotRange; }
    bool takesCover() const override { return true; }
    bool closesInOn(float, bool) const override { return false; }
    void steady(double, float) override {}

    void fire(double now, bool wanted) override {
        if (!wanted || now - lastTap_ < kTapInterval) return;
        world_.system<engine::UiSystem>().click("ArmFire");
        lastTap_ = now;
    }

    // Held, the button shoots once, at its release.
    void holdFire(double, bool held) override {
        if (held == held_) return;
        engine::UiSystem& ui = world_.system<engine::UiSystem>();
        if (held) ui.press("ArmFire");
        else ui.release("ArmFire");
        held_ = held;
    }

    // The grenade goes with one tap of the same button.
    void throwGrenade(double) override { tap("ArmFire"); }
    void afterThrow(double) override {}
    void letGo() override {
        if (!held_) return;
        try {
            world_.system<engine::UiSystem>().release("ArmFire");
        } catch (const std::exception&) {
            // The display is already gone with the level.
        }
        held_ = false;
    }
    // The shot is a ray from the camera through the crosshair's point on the
    // screen (the scope's own point when scoped), and the first thing on it
    // takes the shot: a corner the view's line to a head just clears can still
    // stand in its way.
    bool shotMeetsEnemy() const override {
        const PlayerRManager* body = PlayerRManager::InLevel();
        const engine::Camera* camera = engine::Camera::mainCamera();
        const ArmR* crosshair = body ? body->arm.get() : nullptr;
        if (!camera || !crosshair) return false;
        const engine::Ray ray = camera->screenPointToRay(body->bSight ? crosshair->armSightVec3 : crosshair->armVec3);
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(ray, hit, engine::kInfinity, body->layerMask)) return false;
        const std::string& tag = hit.tag();
        return tag == "GangsterHead" || tag == "GangsterBody";
    }
    bool crouchesInCover() const override { return true; }
    bool jumpsWhenStuck() const override { return true; }
    // The thrown grenade hurts the gangsters as far as the selected
    // grenade's power (its shop card tells), and no zombie.
    float blastReach(bool zombie) const override {
        const PropR* g = GameR::propManager ? GameR::propManager->getCurSelectedGrenades() : nullptr;
        return zombie || !g ? 0 : static_cast<float>(g->power);
    }

private:
    void tap(std::string_view button) {
        try {
            world_.system<engine::UiSystem>().click(button);
        } catch (const engine::UiError&) {
            // not on the screen now
        }
    }

    engine::World& world_;
    double lastTap_ = -1;
    bool held_ = false;
};

}  // namespace

std::unique_ptr<RigStrategy> makeArmStrategy(engine::World& world) { return std::make_unique<ArmStrategy>(world); }
