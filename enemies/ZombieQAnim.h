#pragma once
// A zombie's animation driver: plays the clip its role hands it every frame
// on the object's clip animation, and deals the zombie's blows. A blow lands
// each time an attack clip starts in a fighting state: at the player in
// Fighting, at the crystal in FightingDestroyObj, at nothing at an egg. So a
// zombie strikes as soon as it starts fighting and then once per play of its
// "attack" clip.
//
// A "hited…" clip plays once and holds every other request until it ends;
// then the object gets "HitedComplete". A "death…" clip plays once.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animation;
}
class ZBSound;
class ZombieQ;

class ZombieQAnim : public engine::Component {
    ZK_COMPONENT(ZombieQAnim, engine::Component)
public:
    static constexpr float kFade = 0.3f;  // seconds of a cross-fade

    std::string preAimName;                // the clip requested last
    engine::Handle<engine::Object> shoot;  // declared, not used
    float shootTime = 0;                   // declared, not used
    bool bHited = false;                   // a hit-reaction clip is playing
    engine::Handle<ZombieQ> zombieQ;
    engine::Handle<ZBSound> zbSound;
    float fTime = 0;  // game time at which the last attack clip started

    void onCreate() override;
    void onFrame() override;

    // The role's clip callback, called every frame with its current clip.
    void playAnimByName(const std::string& animName);

private:
    engine::Handle<engine::Animation> animation;
    bool playing() const;
};
