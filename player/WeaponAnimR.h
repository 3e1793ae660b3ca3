#pragma once
// The arm-model weapon's animation driver, on each weapon model. It plays the
// model's clips when the controller broadcasts "draw", "reload" and "shoot1",
// sets the gun's fire interval from the length of its shot clip when drawn,
// times the grenade's pull-pin, throw and deploy sequence and the shotgun's
// shell-by-shell reload, and reports "setShoot"(true) up the hierarchy once a
// clip that should end in readiness has finished.
//
// Clip names: "idle", "draw", "deploy", "reload", "shoot1", "pullpin",
// "throw", "shootfast". Times are game seconds.
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Animation;
}

class WeaponAnimR : public engine::Component {
    ZK_COMPONENT(WeaponAnimR, engine::Component)
public:
    static constexpr int kGrenadeGun = 8;
    static constexpr int kShellReloadGun = 6;         // reloads shell by shell
    static constexpr float kIntervalPerShot = 0.22f;  // fire interval per second of shot clip
    static constexpr float kPullPinSeconds = 0.6f;
    static constexpr float kThrowSeconds = 0.5f;
    static constexpr float kFastShotSpeed = 2.5f;

    bool bShoot = true;  // readiness already reported
    float preShootTime = 0;

    static void bind(engine::ClassBinder<WeaponAnimR>& b);
    void onCreate() override;
    void onFrame() override;

    void idle();
    void reload();
    void draw();
    void DeployBomb();
    void shoot1();
    void PullinBomb();
    void throwBomb();
    void shootFast();
    void m3draw();
    void m3Insert();
    void shoot1Loop() {}
    void shootEmpty() {}
    void BoltpullSound() {}

protected:
    // The fire interval for a shot clip of `length` seconds on this model.
    virtual float shotInterval(float length) const { return length * kIntervalPerShot; }

    template <class T>
    static void bindDriver(engine::ClassBinder<T>& b);
    engine::Animation* anim() const;

private:
    static int gun();
    void playClip(std::string_view name, float speed = 1);
};

// The driver of the scoped and heavy models: the same, with the fire interval
// chosen by the model's object name.
class SniperAnim : public WeaponAnimR {
    ZK_COMPONENT(SniperAnim, WeaponAnimR)
public:
    engine::Handle<engine::Object> gun;

    static void bind(engine::ClassBinder<SniperAnim>& b);

protected:
    float shotInterval(float length) const override;
};
