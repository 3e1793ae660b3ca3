/*
 * Moves the player in and out of a water state from trigger events and switches the scene's fog,
 * light and sound with it. Entering calls EnterWater only for a body that is jumping or off the
 * ground, and staying calls it again while the walker's inWater flag is set. EnterWater compares
 * the body's top and the camera's height with the surface and runs dive or surfaceUp once per
 * crossing, with holdBreathState as the latch. onCreate records the scene's settings first,
 * because surfaceUp writes those recorded values back.
 */
#include "player/WaterZone.h"

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/Footsteps.h"
#include "player/PlayerWeapons.h"
#include "player/WorldParticles.h"

using engine::RenderSettings;
using engine::Vec3;

namespace {

// The name must match in full: an object called "Chest (1)" without one of the tags does not count
// as floating.
bool floats(const engine::Object& o) {
    for (std::string_view tag : {"Usable", "Metal", "Wood", "Glass"})
        if (o.compareTag(tag)) return true;
    return o.name() == "Chest";
}

}  // namespace

void WaterZone::bind(engine::ClassBinder<WaterZone>& b) {
    b.field("weaponObj", &WaterZone::weaponObj);
    b.field("underwaterSound", &WaterZone::underwaterSound);
    b.field("aboveWaterAudioSources", &WaterZone::aboveWaterAudioSources);
    b.field("flipWaterPlane", &WaterZone::flipWaterPlane);
    b.field("waterPlane", &WaterZone::waterPlane);
    b.field("rippleEffect", &WaterZone::rippleEffect);
    b.field("particlesEffect", &WaterZone::particlesEffect);
    b.field("waterSplash", &WaterZone::waterSplash);
    b.field("splashTrail", &WaterZone::splashTrail);
    b.field("SunlightObj", &WaterZone::SunlightObj);
    b.field("underwaterSunightColor", &WaterZone::underwaterSunightColor);
    b.field("underwaterFogEnabled", &WaterZone::underwaterFogEnabled);
    b.field("underwaterFogMode", &WaterZone::underwaterFogMode);
    b.field("underwaterFogColor", &WaterZone::underwaterFogColor);
    b.field("underwaterLightColor", &WaterZone::underwaterLightColor);
    b.field("underwaterFogDensity", &WaterZone::underwaterFogDensity);
    b.field("underwaterLinearFogStart", &WaterZone::underwaterLinearFogStart);
    b.field("underwaterLinearFogEnd", &WaterZone::underwaterLinearFogEnd);
}

void WaterZone::onCreate() {
    myTransform = &transform();
    if (engine::Object* p = world().findWithTag("Player")) playerObj = p;
    if (auto* walker = playerObj ? playerObj->getComponent<FPSRigidBodyWalker>() : nullptr) {
        mainCamTransform = walker->mainCamTransform;
        // A weapon object set in the scene wins over the walker's.
        if (!weaponObj) weaponObj = walker->weaponObj;
    }
    auto& source = object().addComponent<engine::AudioSource>();
    source.loop = true;
    source.volume = 0.8f;
    if (underwaterSound) source.setClip(underwaterSound);
    audioSource = &source;
    // These must be read before the first dive overwrites them; surfaceUp has no other source for
    // the look above water.
    fogEnabled = RenderSettings::fog();
    origFogColor = RenderSettings::fogColor();
    origFogDensity = RenderSettings::fogDensity();
    origFogMode = static_cast<int>(RenderSettings::fogMode());
    origLinearFogStart = RenderSettings::fogStartDistance();
    origLinearFogEnd = RenderSettings::fogEndDistance();
    origLightColor = RenderSettings::ambientLight();
    if (engine::Light* sun = SunlightObj.get()) origSunightColor = sun->color;
    worldfx::emit(rippleEffect.get(), false);
}

float WaterZone::surface() const {
    // Without a collider the object's own height stands in for the surface.
    auto* c = object().getComponent<engine::Collider>();
    return c ? c->bounds().max.y : transform().position().y;
}

void WaterZone::onTriggerEnter(engine::Collider& other) {
    engine::Object& o = other.object();
    if (o.compareTag("Player")) {
        auto* walker = o.getComponent<FPSRigidBodyWalker>();
        // A body that walks in on the ground is turned away here, so inWater stays false and
        // onTriggerStay ignores it as well.
        if (!walker || (!walker->jumping && walker->grounded)) return;
        EnterWater(other);
        splash(o);
        return;
    }
    // The margin lets an object that is already slightly under still splash: with the surface at
    // 10, one at 9.8 splashes and one at 9.6 does not.
    if (floats(o) && o.transform().position().y > surface() - 0.3f) splash(o);
}

// The sound comes from the player's Footsteps even when a floating object falls in, so without a
// player only the effect plays.
void WaterZone::splash(engine::Object& at) {
    const Vec3 p = at.transform().position();
    if (engine::Object* player = playerObj.get())
        if (auto* steps = player->getComponent<Footsteps>(); steps && steps->waterLand)
            engine::AudioSource::playClipAtPoint(steps->waterLand, p, 1);
    if (engine::Object* fx = waterSplash.get()) {
        splashPos = Vec3(p.x, surface(), p.z);
        fx->transform().setPosition(splashPos);
        worldfx::play(fx);
    }
}

void WaterZone::onTriggerStay(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // Only an entry that counted: a body that walked in stays out of the water's state.
    const auto* walker = other.object().getComponent<FPSRigidBodyWalker>();
    if (walker && walker->inWater) EnterWater(other);
}

void WaterZone::EnterWater(engine::Collider& player) {
    auto* walker = player.object().getComponent<FPSRigidBodyWalker>();
    if (!walker) return;
    // The level's rig may come after the water: the body that enters brings its camera and weapons.
    playerObj = &player.object();
    if (walker->mainCamTransform) mainCamTransform = walker->mainCamTransform;
    if (!weaponObj) weaponObj = walker->weaponObj;
    // p is the body's top, w the surface and c the camera's height. With w at 10, the body swims
    // once its top is at 10.6 or lower and counts as below water at 10.5; the dive begins when the
    // camera is at 9.98 or lower.
    const float p = player.bounds().max.y;
    const float w = surface();
    const float c = mainCamTransform ? mainCamTransform->position().y : p;
    walker->inWater = true;
    walker->swimming = p - 0.6f <= w;
    // Stamped once per stay: swimTimeState is cleared in onTriggerExit, so bobbing above the swim
    // height does not restart the time.
    if (walker->swimming && !swimTimeState) {
        swimTimeState = true;
        walker->swimStartTime = static_cast<float>(engine::Time::time());
    }
    walker->belowWater = p - 0.5f <= w;
    if (c + 0.02f <= w) {
        if (!holdBreathState) dive(*walker);
    } else if (holdBreathState) {
        surfaceUp(*walker);
        // The ripple starts only where the player surfaces without move input, and sits half a
        // millimetre above the surface so the two planes do not coincide.
        if (engine::Object* ripple = rippleEffect.get(); ripple && walker->inputX == 0 && walker->inputY == 0) {
            const Vec3 at = player.object().transform().position();
            ripple->transform().setPosition({at.x, w + 0.0005f, at.z});
            worldfx::emit(ripple, true);
        }
    }
}

void WaterZone::dive(FPSRigidBodyWalker& walker) {
    // While this is true EnterWater does not dive again, so the loop and the particles start once
    // per dive.
    holdBreathState = true;
    walker.holdingBreath = true;
    walker.diveStartTime = static_cast<float>(engine::Time::time());
    if (engine::AudioSource* s = audioSource.get()) s->play();
    for (auto& h : aboveWaterAudioSources)
        if (engine::AudioSource* s = h.get()) s->pause();
    if (engine::Object* fx = particlesEffect.get()) {
        const float w = surface();
        const Vec3 cam = mainCamTransform ? mainCamTransform->position() : Vec3(0, w, 0);
        // With the surface at 10 and the camera at 9, the effect sits under the camera at 7.96;
        // with the camera at 5 it goes 3.25 ahead of the camera. A missing camera is given the
        // height w, which falls in the first branch, so the second can use mainCamTransform
        // without a test.
        const float low = w - 2.04f;
        if (cam.y >= low) {
            particlesYPos = low;
            particleForwardPos = 0;
            fx->transform().setPosition({cam.x, low, cam.z});
        } else {
            particlesYPos = cam.y;
            particleForwardPos = 3.25f;
            fx->transform().setPosition(cam + mainCamTransform->forward() * particleForwardPos);
        }
        worldfx::play(fx);
    }
    worldfx::emit(rippleEffect.get(), false);
    if (engine::Object* weapons = weaponObj.get())
        if (auto* set = weapons->getComponent<PlayerWeapons>()) set->waterMuzzleFlashColor = underwaterFogColor;
    RenderSettings::setFog(underwaterFogEnabled);
    RenderSettings::setFogColor(underwaterFogColor);
    RenderSettings::setFogDensity(underwaterFogDensity);
    RenderSettings::setFogMode(static_cast<engine::FogMode>(underwaterFogMode));
    RenderSettings::setFogStartDistance(underwaterLinearFogStart);
    RenderSettings::setFogEndDistance(underwaterLinearFogEnd);
    RenderSettings::setAmbientLight(underwaterLightColor);
    if (engine::Light* sun = SunlightObj.get()) sun->color = underwaterSunightColor;
    if (engine::Object* plane = waterPlane.get(); plane && flipWaterPlane) {
        Vec3 e = plane->transform().eulerAngles();
        // Only the roll changes, which turns the plane over for the view from below; surfaceUp
        // sets the roll to 0.
        plane->transform().setEulerAngles({e.x, e.y, 180});
        waterPlaneRot = 180;
    }
}

// Everything the dive switched goes back to what was recorded at start.
void WaterZone::surfaceUp(FPSRigidBodyWalker& walker) {
    holdBreathState = false;
    walker.holdingBreath = false;
    if (engine::AudioSource* s = audioSource.get()) s->pause();
    for (auto& h : aboveWaterAudioSources)
        if (engine::AudioSource* s = h.get()) s->play();
    worldfx::stop(particlesEffect.get());
    RenderSettings::setFog(fogEnabled);
    RenderSettings::setFogColor(origFogColor);
    RenderSettings::setFogDensity(origFogDensity);
    RenderSettings::setFogMode(static_cast<engine::FogMode>(origFogMode));
    RenderSettings::setFogStartDistance(origLinearFogStart);
    RenderSettings::setFogEndDistance(origLinearFogEnd);
    RenderSettings::setAmbientLight(origLightColor);
    if (engine::Light* sun = SunlightObj.get()) sun->color = origSunightColor;
    if (engine::Object* plane = waterPlane.get()) {
        Vec3 e = plane->transform().eulerAngles();
        plane->transform().setEulerAngles({e.x, e.y, 0});
        waterPlaneRot = 0;
    }
}

void WaterZone::onTriggerExit(engine::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // Cleared before the walker is looked up, so the next entry stamps a new swim start.
    swimTimeState = false;
    worldfx::emit(rippleEffect.get(), false);
    worldfx::emit(particlesEffect.get(), false);
    auto* walker = other.object().getComponent<FPSRigidBodyWalker>();
    if (!walker) return;
    // Climbing out while still under: the underwater look must not follow
    // the player onto land, and the next dive has to start the breath anew.
    if (holdBreathState) surfaceUp(*walker);
    // With inWater false, onTriggerStay leaves this body alone until another entry from the air
    // counts.
    walker->inWater = false;
    walker->holdingBreath = false;
    walker->belowWater = false;
    walker->swimming = false;
}

ZK_REGISTER_COMPONENT(WaterZone)
