/*
 * Checks every frame whether menu music should sound and starts or stops one looping channel to
 * match, so no other code has to announce a state or settings change.
 */
#include "game/GameSoundManager.h"

#include "game/GameR.h"
#include "game/GameSoundResR.h"
#include "game/SoundChannels.h"

void GameSoundManager::onStart() {
    channel = SoundChannels::add(object(), false);
    channel->loop = true;
}

void GameSoundManager::onFrame() {
    if (!channel) return;
    if (GameR::gameState != GameState::GAMEPLAY && GameR::bSound) {
        GameSoundResR* res = GameSoundResR::gameSoundRes.get();
        if (!res || !res->menuSound) return;
        // Without this test the clip would be started again every frame; comparing the clip as
        // well lets a changed menuSound take over.
        if (channel->isPlaying() && channel->clip == res->menuSound) return;
        SoundChannels::play(channel, res->menuSound);
    } else if (channel->isPlaying()) {
        channel->stop();
    }
}

ZK_REGISTER_COMPONENT(GameSoundManager)
