#include "enemies/GangsterAnimS.h"

#include "engine/anim/Animation.h"

using namespace engine::literals;

void GangsterAnimS::bind(engine::ClassBinder<GangsterAnimS>& b) {
    b.method("playAnimByName", &GangsterAnimS::playAnimByName);
}

void GangsterAnimS::onCreate() {
    anim = getComponent<engine::Animation>();
    engine::Animation* a = anim.get();
    if (!a) return;
    a->stop();
    a->wrapMode = engine::WrapMode::Loop;
    for (const char* fast :
         {"run_shootfront_AK47", "run_shootfront_ShotGun", "run_shootup_AK47", "run_shootup_ShotGun"})
        if (engine::AnimationState* s = a->state(fast)) s->speed = kFastClipSpeed;
}

void GangsterAnimS::playAnimByName(const std::string& animName) {
    engine::Animation* a = anim.get();
    engine::AnimationState* s = a ? a->state(animName) : nullptr;
    if (!s) return;
    // The gangster asks for its clip every frame: asking again must not
    // restart the fade of the clips going out, or they would never finish.
    if (animName == current && a->isPlaying(animName)) return;
    current = animName;
    // The rifle-only variant names its clips "Rifle_Reload_2" and "Rifle_Death_3":
    // they play once too, and its reload ends as the others do.
    const bool reload = animName.find("reload") != std::string::npos || animName.find("Reload") != std::string::npos;
    const bool once = reload || animName.starts_with("die") || animName.find("_Death") != std::string::npos;
    s->wrapMode = once ? engine::WrapMode::Once : engine::WrapMode::Loop;
    a->crossFade(animName);
    if (reload) bReload = true;
}

void GangsterAnimS::onLateFrame() {
    const engine::Animation* a = anim.get();
    if (!bReload || (a && a->isPlaying())) return;
    bReload = false;
    sendMessage("ReloadComplete"_name);
}

ZK_REGISTER_COMPONENT(GangsterAnimS)
