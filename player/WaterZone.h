#pragma once
// A body of water for the first-person path: a trigger volume whose top is
// the surface. A player who jumps or falls in is put in the water, swims
// when the body is mostly under, and holds breath when the camera goes
// under, which switches the scene to the underwater look and sound; coming
// up or leaving the volume brings back what was recorded at start. Objects
// that float ("Usable", "Metal", "Wood", "Glass", a "Chest") splash when
// they fall in from above.
//
// Units: metres; heights are world y.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Light;
}  // namespace engine
class FPSRigidBodyWalker;

class WaterZone : public engine::Component {
    ZK_COMPONENT(WaterZone, engine::Component)
public:
    static constexpr engine::Color kWaterColor{0.15f, 0.32f, 0.4f, 1};

    engine::Handle<engine::Object> playerObj, weaponObj;
    bool swimTimeState = false, holdBreathState = false;
    engine::Handle<engine::AudioSource> audioSource;  // the underwater loop, added at start
    std::shared_ptr<engine::AudioClip> underwaterSound;
    std::vector<engine::Handle<engine::AudioSource>> aboveWaterAudioSources;
    bool flipWaterPlane = true;
    engine::Handle<engine::Object> waterPlane;
    float waterPlaneRot = 0;
    engine::Handle<engine::Object> rippleEffect, particlesEffect;
    float particlesYPos = 0, particleForwardPos = 0;
    engine::Handle<engine::Object> waterSplash, splashTrail;
    engine::Vec3 splashPos{0, 0, 0}, trailPos{0, 0, 0};
    float splashTrailTime = 0;
    engine::Handle<engine::Light> SunlightObj;
    engine::Color underwaterSunightColor = kWaterColor, origSunightColor = kWaterColor;
    bool underwaterFogEnabled = true;
    int underwaterFogMode = 1;
    engine::Color underwaterFogColor = kWaterColor, underwaterLightColor = kWaterColor;
    float underwaterFogDensity = 0.15f, underwaterLinearFogStart = 0, underwaterLinearFogEnd = 15;
    bool fogEnabled = false;
    int origFogMode = 0;
    engine::Color origFogColor = kWaterColor, origLightColor = kWaterColor;
    float origFogDensity = 0, origLinearFogStart = 0, origLinearFogEnd = 0;
    engine::Transform* myTransform = nullptr;
    engine::Transform* mainCamTransform = nullptr;

    static void bind(engine::ClassBinder<WaterZone>& b);

    void onCreate() override;
    void onTriggerEnter(engine::Collider& other) override;
    // A body that entered the water (jumping or airborne) is re-evaluated while it stays in:
    // one that fell in swims once it has sunk, one that dives or surfaces gets the look of where it is.
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    void EnterWater(engine::Collider& player);

private:
    float surface() const;  // the top of the volume
    void splash(engine::Object& at);
    void dive(FPSRigidBodyWalker& walker);
    void surfaceUp(FPSRigidBodyWalker& walker);
};
