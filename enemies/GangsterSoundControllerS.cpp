/*
 * Serves a gangster's sound messages from one table, kSteps, which bind hands to bindSoundSteps
 * for this class. A row that sounds fetches its clip from the level's registry when its function
 * runs, and gets none if there is no registry. The two shot rows go through shotClip, which may
 * refuse a shot and keeps the drawn index on the component.
 */
#include "enemies/GangsterSoundControllerS.h"

#include "engine/core/Random.h"
#include "game/GameSoundResPlayR.h"

namespace {

using T = GangsterSoundControllerS;
using Clip = T::Clip;

const GameSoundResPlayR* registry() { return GameSoundResPlayR::gameSoundResPlayR.get(); }

// The registry holds one clip per rifle; the lists draw among them.
std::vector<Clip> listOf(const Clip& c) { return c ? std::vector<Clip>{c} : std::vector<Clip>{}; }

Clip fromRegistry(Clip GameSoundResPlayR::*clip) {
    const GameSoundResPlayR* r = registry();
    return r ? r->*clip : nullptr;
}

// Each row holds the message, its clip function (null for a silent step), the message that follows
// and the delay before it in seconds. Delays add up along a chain: after "GunClipSound" the
// clip-out comes at 0.3 s, the clip-in at 0.5 s and the bolt at 1.3 s.
const SoundStep<T> kSteps[] = {
    {"AK47ShootSound",
     [](const T& c) { return c.shotClip(listOf(fromRegistry(&GameSoundResPlayR::ak47Shoot)), c.ak47Index); }, nullptr,
     0},
    {"GunShootSound",
     [](const T& c) { return c.shotClip(listOf(fromRegistry(&GameSoundResPlayR::m4shoot)), c.m4Index); }, nullptr, 0},
    {"AK47ClipSound", [](const T&) { return fromRegistry(&GameSoundResPlayR::ak37Clipout); }, "AK47ClipInSound", 1.7f},
    {"AK47ClipInSound", [](const T&) { return fromRegistry(&GameSoundResPlayR::ak47Clipin); }, nullptr, 0},
    {"AK47BoltpullSound", nullptr, nullptr, 0},
    {"GunClipSound", nullptr, "GunClipOutSound", 0.3f},
    {"GunClipOutSound", [](const T&) { return fromRegistry(&GameSoundResPlayR::m4clipout); }, "GunClipInSound", 0.2f},
    {"GunClipInSound", [](const T&) { return fromRegistry(&GameSoundResPlayR::m4clipin); }, "GunBoltpullSound", 0.8f},
    {"GunBoltpullSound", nullptr, nullptr, 0},
    {"PlayerdDie",
     [](const T&) {
         const GameSoundResPlayR* r = registry();
         return r ? SoundChannels::pick(r->die) : nullptr;
     },
     nullptr, 0},
};

}  // namespace

void GangsterSoundControllerS::bind(engine::ClassBinder<GangsterSoundControllerS>& b) { bindSoundSteps(b, kSteps); }

void GangsterSoundControllerS::onCreate() { audio = SoundChannels::add(object(), false); }

// The overlap test comes before the draw, so a refused shot leaves the index as it was.
Clip GangsterSoundControllerS::shotClip(const std::vector<Clip>& list, int& index) const {
    const engine::AudioSource* a = audio.get();
    if (a && a->isPlaying() && a->time() <= kShotOverlap) return nullptr;
    if (list.empty()) return nullptr;
    // Catches both the initial -1 and an index too large for the list passed in.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        index = engine::Random::range(0, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(index)];
}

ZK_REGISTER_COMPONENT(GangsterSoundControllerS)
