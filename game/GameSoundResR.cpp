/*
 * Plays the menu's interface sounds on two channels added in onStart, when the component also
 * publishes itself. Clicks and the upgrading sound share commonAudio; back, equip, unlock, upgrade
 * and purchase sounds share commonAudio2, so a click and its result can be heard together.
 * Destruction withdraws the component from both static handles that may name it.
 */
#include "game/GameSoundResR.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "game/GameR.h"
#include "game/SoundChannels.h"

engine::Handle<GameSoundResR> GameSoundResR::gameSoundRes;

ZK_PROCESS_STATE_VALUES(GameSoundResR, GameSoundResR::gameSoundRes);

// Field names tie the clips to scene data and method names let the sounds be called by string, so
// both must match the members' spelling.
void GameSoundResR::bind(engine::ClassBinder<GameSoundResR>& b) {
    b.field("button", &GameSoundResR::button);
    b.field("kehuanBtn", &GameSoundResR::kehuanBtn);
    b.field("menuSound", &GameSoundResR::menuSound);
    b.field("upgrade", &GameSoundResR::upgrade);
    b.field("buyBullet", &GameSoundResR::buyBullet);
    b.field("back", &GameSoundResR::back);
    b.field("equip", &GameSoundResR::equip);
    b.field("unlock", &GameSoundResR::unlock);
    b.field("upgrading", &GameSoundResR::upgrading);
    b.method("ButtonClick", &GameSoundResR::ButtonClick);
    b.method("PlayButtonClick", &GameSoundResR::PlayButtonClick);
    b.method("PlayBack", &GameSoundResR::PlayBack);
    b.method("PlayEquip", &GameSoundResR::PlayEquip);
    b.method("PlayUnlock", &GameSoundResR::PlayUnlock);
    b.method("PlayUpgrading", &GameSoundResR::PlayUpgrading);
    b.method("PlayUpgrade", &GameSoundResR::PlayUpgrade);
    b.method("PlayBuyBullet", &GameSoundResR::PlayBuyBullet);
}

void GameSoundResR::onStart() {
    gameSoundRes = this;
    commonAudio = SoundChannels::add(object(), false);
    commonAudio2 = SoundChannels::add(object(), false);
}

void GameSoundResR::onDestroy() {
    engine::Log::info("GameSoundResR Destroy");
    // GameR keeps a handle of its own, found by tag in its onCreate. Each handle is cleared only
    // if it still names this object, as a newly loaded menu may already have put its own registry
    // there.
    if (GameR::gameSoundRes.get() == this) GameR::gameSoundRes.reset();
    if (gameSoundRes.get() == this) gameSoundRes.reset();
}

void GameSoundResR::ButtonClick() { SoundChannels::play(commonAudio, button); }
void GameSoundResR::PlayButtonClick() { SoundChannels::play(commonAudio, kehuanBtn); }
void GameSoundResR::PlayBack() { SoundChannels::play(commonAudio2, back); }
void GameSoundResR::PlayEquip() { SoundChannels::play(commonAudio2, equip); }
void GameSoundResR::PlayUnlock() { SoundChannels::play(commonAudio2, unlock); }
// Waits for commonAudio, so repeated calls during an upgrade do not restart the clip.
void GameSoundResR::PlayUpgrading() { SoundChannels::playIfIdle(commonAudio, upgrading); }

void GameSoundResR::PlayUpgrade() {
    // Tested before the log call, so a muted game writes no line for a sound it does not play.
    if (!GameR::bSound) return;
    engine::Log::info("PlayUpgrade");
    SoundChannels::play(commonAudio2, upgrade);
}

void GameSoundResR::PlayBuyBullet() { SoundChannels::play(commonAudio2, buyBullet); }

ZK_REGISTER_COMPONENT(GameSoundResR)
