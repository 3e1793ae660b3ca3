#pragma once
// The menu music: plays the menu registry's menuSound on a looping channel
// whenever the game is outside play and sound is on.
#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class GameSoundManager : public engine::Component {
    ZK_COMPONENT(GameSoundManager, engine::Component)
public:
    engine::Handle<engine::AudioSource> channel;

    void onStart() override;
    void onFrame() override;
};
