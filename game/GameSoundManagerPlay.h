#pragma once
// Ambience during play: a random clip of the level registry's surroundings2
// whenever the game is in play, sound is on and the last one has ended.
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class GameSoundManagerPlay : public engine::Component {
    ZK_COMPONENT(GameSoundManagerPlay, engine::Component)
public:
    engine::Handle<engine::AudioSource> channel;

    void onStart() override;
    void onFrame() override;
};
