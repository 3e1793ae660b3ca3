#pragma once
// The rifle half of an armed enemy's weapon sounds, shared by both receivers
// (GangsterSoundControllerNew, QGangsterSoundController): the M4 and AK47
// shot, magazine-out and magazine-in chains, on one channel of the enemy's
// own object, with clips from the level's sound registry. Each enemy keeps
// one shot clip per rifle for its life, so enemies sound different.
//
// Messages: "M4a1ShootSound", "M4a1ClipSound" (→ 0.5 s "M4a1ClipOutSound" →
// 1.3 s "M4a1ClipInSound"), "AK47ShootSound", "AK47ClipSound" (→ 1.6 s
// "AK47ClipInSound"). See game/SoundChain.h for the chain rules.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/SoundChain.h"

class EnemyRifleSounds : public engine::Component {
    ZK_COMPONENT(EnemyRifleSounds, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    engine::Handle<engine::AudioSource> gAudio;  // added when the receiver starts
    std::vector<Clip> m4a1ShootClip;
    Clip m4a1ClipinClip, m4a1ClipoutClip;
    int shootIndex = 0;
    std::vector<Clip> ak47ShootClip;
    int ak47ShootClipIndex = 0;
    Clip ak47ClipinClip, ak37ClipoutClip;
    int index = 0;       // declared, not used
    int st = 1;          // declared, not used
    float steptime = 0;  // declared, not used

    static void bind(engine::ClassBinder<EnemyRifleSounds>& b);
    void onStart() override;

    const engine::Handle<engine::AudioSource>& soundChannel() const { return gAudio; }
};
