/*
 * Decides for each clip request whether to start it, let it run on or refuse it, from the clip's
 * name, the role's state and the name started last. The role calls in through its callback, and
 * blows, attack sounds and the end of a hit reaction go back out from here.
 */
#include "enemies/ZombieQAnim.h"

#include "enemies/ZBSound.h"
#include "enemies/ZombieQ.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine::literals;

namespace {
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}  // namespace

void ZombieQAnim::onCreate() {
    animation = getComponent<engine::Animation>();
    if (engine::Animation* a = animation.get()) {
        a->stop();
        a->wrapMode = engine::WrapMode::Once;
    }
    zombieQ = getComponent<ZombieQ>();
    zbSound = getComponent<ZBSound>();
    if (ZombieQ* role = zombieQ.get()) {
        // The role keeps this callback, so it holds a handle that can be checked instead of a bare
        // pointer to the driver.
        role->callback = [self = engine::Handle<ZombieQAnim>(this)](const std::string& name) {
            if (ZombieQAnim* anim = self.get()) anim->playAnimByName(name);
        };
    }
}

void ZombieQAnim::onFrame() {
    if (!bHited || playing()) return;
    bHited = false;
    object().sendMessage("HitedComplete"_name);
}

bool ZombieQAnim::playing() const { return animation && animation->isPlaying(); }

void ZombieQAnim::playAnimByName(const std::string& animName) {
    engine::Animation* a = animation.get();
    // A refused request is not stored; the role asks again every frame, so a death clip starts
    // after the reaction.
    if (!a || bHited) return;
    engine::AnimationState* s = a->state(animName);
    if (!s) return;
    if (startsWith(animName, "hited")) {
        s->wrapMode = engine::WrapMode::Once;
        a->play(animName);
        bHited = true;
        preAimName = animName;
        return;
    }
    if (startsWith(animName, "death")) {
        // Compares names only, so a death clip that has ended is not started again.
        if (animName != preAimName) a->crossFade(animName, kFade);
        preAimName = animName;
        return;
    }
    const ZombieQ* role = zombieQ.get();
    const int state = role ? role->roleState : RoleState::None;
    if (state == RoleState::Fighting || state == RoleState::FightingDestroyObj || state == RoleState::FightingEggObj) {
        if (animName != preAimName || !playing()) {
            if (state == RoleState::Fighting) zombieQ->ApplyDamagePlayer();
            if (state == RoleState::FightingDestroyObj) zombieQ->ApplyDamageCrystal();
            // Once lets the clip end, which makes playing() false and brings the next blow; a
            // looping clip would strike only at its first start.
            s->wrapMode = engine::WrapMode::Once;
            a->crossFade(animName, kFade);
            if (ZBSound* snd = zbSound.get()) snd->ZombieAttackSound();
            fTime = static_cast<float>(engine::Time::time());
        }
        preAimName = animName;
        return;
    }
    if (animName == preAimName && playing()) return;
    engine::Log::info(object().name() + ", " + animName);
    s->wrapMode = engine::WrapMode::Loop;
    a->crossFade(animName, kFade);
    preAimName = animName;
}

ZK_REGISTER_COMPONENT(ZombieQAnim)
