#include "player/CameraKick.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/Ironsights.h"
#include "player/PlayerWeapons.h"
#include "player/SmoothMouseLook.h"

void CameraKick::bind(engine::ClassBinder<CameraKick>& b) {
    // Its work is a late-frame hook, so it follows every frame hook that moves
    // the body or the waves; it goes first among the late hooks so the weapon
    // set follows the camera where it stands this frame.
    b.order(-10);
    b.field("weaponObj", &CameraKick::weaponObj);
    b.field("gun", &CameraKick::gun);
    b.field("playerObj", &CameraKick::playerObj);
    b.field("landTime", &CameraKick::landTime);
    b.field("landAmt", &CameraKick::landAmt);
}

void CameraKick::onStart() {
    myTransform = mainCameraTransform = &transform();
    if (!playerObj)
        if (engine::Object* root = weaponObj.get())
            if (auto* set = root->getComponent<PlayerWeapons>()) playerObj = set->playerObj;
    if (engine::Object* p = playerObj.get()) {
        playerObjTransform = &p->transform();
        FPSWalkerComponent = p->getComponent<FPSRigidBodyWalker>();
        IronsightsComponent = p->getComponent<Ironsights>();
        FPSPlayerComponent = p->getComponent<FPSPlayer>();
    }
}

void CameraKick::onLateFrame() {
    const float dt = engine::Time::deltaTime();
    if (engine::Time::timeScale() <= 0 || dt <= 0) return;
    // The links are raw pointers taken at start: they live exactly as long as the body object.
    if (!playerObj || !playerObjTransform || !FPSWalkerComponent || !IronsightsComponent || !FPSPlayerComponent) return;

    // 1. The camera clips drive the tilt amounts only while they play.
    auto* anim = getComponent<engine::Animation>();
    if (anim && anim->isPlaying()) animState = true;
    else if (animState) {
        CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;
        animState = false;
    }

    // 2. The camera sits on the body, moved by the step waves.
    const engine::Vec3 at =
        playerObjTransform->position() + playerObjTransform->right() * dampOriginX + engine::Vec3(0, dampOriginY, 0);
    if (engine::Transform* parent = transform().parent()) parent->setPosition(at);
    transform().setPosition(at);

    // 3. Weapon and damage kicks turn the camera off the look's aim; it comes
    // back to rest at returnSpeed (fast in the level's first second, while the
    // view settles on the spawn).
    returnSpeed = engine::Time::timeSinceLevelLoad() < 1 ? 32.0f : 4.0f;
    const float smoothDt = engine::Time::smoothDeltaTime();
    engine::Quat aim = transform().localRotation() * glm::inverse(appliedTilt_);
    if (auto* look = getComponent<SmoothMouseLook>()) {
        const engine::Transform* parent = transform().parent();
        const engine::Quat rest = parent ? glm::inverse(parent->rotation()) * look->aimRotation() : look->aimRotation();
        aim = glm::slerp(aim, rest, std::clamp(smoothDt * returnSpeed, 0.0f, 1.0f));
    }

    // 4. The waves' angles and the clips' amounts go on top of the aim as an
    // offset that replaces last frame's.
    const float s = smoothDt * 75;
    const engine::Quat tilt =
        engine::quatFromEuler({-bobAngles.x + CameraPitchAmt * s, CameraYawAmt * s, -bobAngles.z + CameraRollAmt * s});
    transform().setLocalRotation(aim * tilt);
    appliedTilt_ = tilt;

    landingDip(static_cast<float>(engine::Time::time()), dt);
}

// A landing dips the weapon: down for the first half of landTime, back up in
// the second half.
void CameraKick::landingDip(float now, float dt) {
    FPSRigidBodyWalker& walker = *FPSWalkerComponent;
    landElapsedTime = now - landStartTime;
    if (walker.fallingDistance < 1.25f && !walker.jumping) {
        if (!landState) {
            landStartTime = now;
            landElapsedTime = 0;
            landState = true;
        }
    } else if (landElapsedTime > landTime) {
        landState = false;
    }
    if (landElapsedTime < landTime) landValue += (landElapsedTime < landTime / 2 ? -landAmt : landAmt) * dt;
    else landValue = 0;
    gunDown = landValue / (FPSPlayerComponent->zoomed ? 192.0f : 96.0f);
    IronsightsComponent->jumpAmt = gunDown;
}

ZK_REGISTER_COMPONENT(CameraKick)
