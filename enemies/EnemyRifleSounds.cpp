/*
 * Fills a table of sound steps and the clips those steps play. Each row gives a message, the clip
 * it picks from the component, the message that follows and the delay before it. bind hands the
 * table over, and onStart fetches the clips and draws the shot indices.
 */
#include "enemies/EnemyRifleSounds.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "game/GameSoundResPlayR.h"

namespace {

using T = EnemyRifleSounds;

// A null clip picker makes a silent step that just waits: the M4 magazine comes out at 0.5 s and
// goes in at 1.8 s. The shot rows check for an empty list before indexing it.
const SoundStep<T> kRifleSteps[] = {
    {"M4a1ShootSound", [](const T& c) { return c.m4a1ShootClip.empty() ? nullptr : c.m4a1ShootClip[c.shootIndex]; },
     nullptr, 0},
    {"M4a1ClipSound", nullptr, "M4a1ClipOutSound", 0.5f},
    {"M4a1ClipOutSound", [](const T& c) { return c.m4a1ClipoutClip; }, "M4a1ClipInSound", 1.3f},
    {"M4a1ClipInSound", [](const T& c) { return c.m4a1ClipinClip; }, nullptr, 0},
    {"AK47ShootSound",
     [](const T& c) { return c.ak47ShootClip.empty() ? nullptr : c.ak47ShootClip[c.ak47ShootClipIndex]; }, nullptr, 0},
    {"AK47ClipSound", [](const T& c) { return c.ak37ClipoutClip; }, "AK47ClipInSound", 1.6f},
    {"AK47ClipInSound", [](const T& c) { return c.ak47ClipinClip; }, nullptr, 0},
};

int drawIndex(const std::vector<EnemyRifleSounds::Clip>& clips) {
    return engine::Random::range(0, static_cast<int>(clips.size()));
}

}  // namespace

void EnemyRifleSounds::bind(engine::ClassBinder<EnemyRifleSounds>& b) { bindSoundSteps(b, kRifleSteps); }

void EnemyRifleSounds::onStart() {
    gAudio = SoundChannels::add(object(), false);
    if (const GameSoundResPlayR* reg = GameSoundResPlayR::gameSoundResPlayR.get()) {
        m4a1ShootClip = {reg->m4shoot};
        m4a1ClipinClip = reg->m4clipin;
        m4a1ClipoutClip = reg->m4clipout;
        ak47ShootClip = {reg->ak47Shoot};
        ak47ClipinClip = reg->ak47Clipin;
        ak37ClipoutClip = reg->ak37Clipout;
    }
    // Drawn after the lists are filled, so each index fits its list's final size.
    shootIndex = drawIndex(m4a1ShootClip);
    ak47ShootClipIndex = drawIndex(ak47ShootClip);
}
