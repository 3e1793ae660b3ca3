#pragma once
// A zombie's voice: roars at random intervals for the life of the object,
// attack and hit sounds on channels of their own, and at death a cry and the
// level's zombie explosion; an ordinary zombie or medium boss is removed
// then, a boss stays as a body. Nothing plays while sound is off, and a roar
// due while it is off ends that zombie's roars. The clips are the template's.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class ZombieQ;

class ZBSound : public engine::Component {
    ZK_COMPONENT(ZBSound, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Channel = engine::Handle<engine::AudioSource>;

    Channel zombieAudio, zombieAttackAudio, zombieHitedAudio;  // added when created
    std::vector<Clip> zombieSound;                             // roars
    std::vector<Clip> zombieDie;                               // death cries
    std::vector<Clip> zombieAttack;
    Clip hited;
    engine::Handle<ZombieQ> zombieQ;
    bool bDeath = false;  // the death has been handled

    // Data fields: the clips by their names.
    static void bind(engine::ClassBinder<ZBSound>& b);
    void onCreate() override;
    void onFrame() override;

    // A roar when the roar channel is idle, and the next one scheduled.
    void ZombieSound();
    void ZombieAttackSound();  // if the attack channel is idle
    void ZombieHitedSound();   // if the hit channel is idle
    void ZombieDieSound();     // through the level's death channel
};
