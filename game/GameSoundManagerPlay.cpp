/*
 * Polls the game state every frame and keeps one non-looping channel supplied with random
 * ambience, cutting the clip off when play ends or sound is switched off.
 */
#include "game/GameSoundManagerPlay.h"

#include "game/GameR.h"
#include "game/GameSoundResPlayR.h"
#include "game/SoundChannels.h"

void GameSoundManagerPlay::onStart() { channel = SoundChannels::add(object(), false); }

void GameSoundManagerPlay::onFrame() {
    if (!channel) return;
    if (GameR::gameState == GameState::GAMEPLAY && GameR::bSound) {
        GameSoundResPlayR* res = GameSoundResPlayR::gameSoundResPlayR.get();
        // The idle test comes first, so a new clip is picked only once the last has ended.
        if (res && SoundChannels::idle(channel)) SoundChannels::play(channel, SoundChannels::pick(res->surroundings2));
    } else if (channel->isPlaying()) {
        channel->stop();
    }
}

ZK_REGISTER_COMPONENT(GameSoundManagerPlay)
