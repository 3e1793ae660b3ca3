/*
 * Keeps a zombie's roars going as a chain of delayed calls, plays its attack and hit sounds when
 * asked, and polls the role each frame to notice its death. The delay before a roar is drawn
 * afresh from the role's interval each time, so a change of that interval shows from the next
 * scheduled roar on.
 */
#include "enemies/ZBSound.h"

#include "enemies/ZombieQ.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/SoundChannels.h"

using namespace engine::literals;

void ZBSound::bind(engine::ClassBinder<ZBSound>& b) {
    b.field("zombieSound", &ZBSound::zombieSound).field("zombieDie", &ZBSound::zombieDie);
    b.field("zombieAttack", &ZBSound::zombieAttack).field("hited", &ZBSound::hited);
    b.method("ZombieSound", &ZBSound::ZombieSound);
}

namespace {
// Seconds to the next roar, from the role's interval.
float roarDelay(const ZombieQ* role) {
    if (!role) return 0;
    return engine::Random::range(role->roarTime.x, role->roarTime.y);
}
}  // namespace

void ZBSound::onCreate() {
    zombieAudio = SoundChannels::add(object(), false);
    zombieAttackAudio = SoundChannels::add(object(), false);
    zombieHitedAudio = SoundChannels::add(object(), false);
    zombieQ = getComponent<ZombieQ>();
    invoke("ZombieSound"_name, roarDelay(zombieQ.get()));
}

void ZBSound::ZombieSound() {
    if (!GameR::bSound) return;
    if (SoundChannels::idle(zombieAudio)) SoundChannels::play(zombieAudio, SoundChannels::pick(zombieSound));
    // Scheduled even when the channel was busy, so a long clip costs one roar and does not break
    // the chain.
    invoke("ZombieSound"_name, roarDelay(zombieQ.get()));
}

void ZBSound::ZombieAttackSound() {
    if (!GameR::bSound) return;
    if (SoundChannels::idle(zombieAttackAudio))
        SoundChannels::play(zombieAttackAudio, SoundChannels::pick(zombieAttack));
}

void ZBSound::ZombieHitedSound() { SoundChannels::playIfIdle(zombieHitedAudio, hited); }

void ZBSound::ZombieDieSound() {
    if (!GameR::bSound) return;
    if (GameSoundResPlayR* s = GameSoundResPlayR::gameSoundResPlayR.get()) s->PlayZDie(SoundChannels::pick(zombieDie));
}

void ZBSound::onFrame() {
    const ZombieQ* role = zombieQ.get();
    if (!role || role->roleState != RoleState::Die || bDeath) return;
    ZombieDieSound();
    if (GameSoundResPlayR* s = GameSoundResPlayR::gameSoundResPlayR.get()) s->PlayZExplosion();
    // The role stays in Die, so without this flag a boss, whose object remains, would cry and
    // explode again every frame.
    bDeath = true;
    if (role->zmb != ZMB::Boss) world().destroy(object());
}

ZK_REGISTER_COMPONENT(ZBSound)
