#pragma once
// The sniper gangster's gun and death sounds, on one channel of its own
// object, with clips from the level's sound registry:
//     "AK47ShootSound", "GunShootSound"  the gangster's own shot clip, drawn
//         at its first shot and kept; a shot cuts in only after 0.11 s of
//         the last one (or when the channel is idle)
//     "AK47ClipSound" → 1.7 s "AK47ClipInSound"
//     "GunClipSound" → 0.3 s "GunClipOutSound" → 0.2 s "GunClipInSound"
//         → 0.8 s "GunBoltpullSound" (silent, as is "AK47BoltpullSound")
//     "PlayerdDie"  a random death cry
// See game/SoundChain.h for the chain rules; nothing plays while sound is off.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/SoundChain.h"

class GangsterSoundControllerS : public engine::Component {
    ZK_COMPONENT(GangsterSoundControllerS, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    static constexpr float kShotOverlap = 0.11f;  // seconds a shot plays before the next may cut it

    engine::Handle<engine::AudioSource> audio;  // added when created
    // The gangster's shot clip in each list; -1 before its first shot. Drawn
    // from inside the sound table, which reads the component as const.
    mutable int ak47Index = -1;
    mutable int m4Index = -1;

    static void bind(engine::ClassBinder<GangsterSoundControllerS>& b);
    void onCreate() override;

    const engine::Handle<engine::AudioSource>& soundChannel() const { return audio; }
    // The shot clip of the list, drawn once; nullptr while the last shot is
    // still too fresh to cut off.
    Clip shotClip(const std::vector<Clip>& list, int& index) const;
};
