/*
 * Plays the level's sounds through eight channels made in onCreate, which also publishes the
 * registry for other code to reach. Sounds that share a channel compete for it: the "play" calls
 * go ahead whatever the channel is doing, while the "playIfIdle" calls give way to a sound still
 * running. The frame step looks after the radio timer and the heartbeat; the other sounds wait for
 * a call. Clips are bound fields, so they must be filled before onCreate hands some of them to the
 * channels.
 */
#include "game/GameSoundResPlayR.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/GameR.h"
#include "game/PlayerR.h"
#include "game/SoundChannels.h"

using namespace engine::literals;

using SC = SoundChannels;

engine::Handle<GameSoundResPlayR> GameSoundResPlayR::gameSoundResPlayR;

ZK_PROCESS_STATE_VALUES(GameSoundResPlayR, GameSoundResPlayR::gameSoundResPlayR);

namespace {
constexpr float kFirstRadioDelay = 5;
constexpr float kRadioPeriod = 15;
constexpr float kHeartbeatHealth = 50;
constexpr int kLastFootStep = 3;

// Calling front() on an empty vector is undefined, so an empty list gives a null clip instead.
GameSoundResPlayR::Clip first(const std::vector<GameSoundResPlayR::Clip>& clips) {
    return clips.empty() ? nullptr : clips.front();
}
}  // namespace

// Names are bound exactly as the members are spelled, "ak37Clipout" included, as a lookup by
// string needs the same spelling. PlayZDie, GetThanks and GetHelpMe are left out and can be
// reached from C++ only.
void GameSoundResPlayR::bind(engine::ClassBinder<GameSoundResPlayR>& b) {
    using T = GameSoundResPlayR;
    b.field("button", &T::button).field("dryFire", &T::dryFire).field("drinkMedical", &T::drinkMedical);
    b.field("switchSlight", &T::switchSlight).field("win", &T::win).field("lost", &T::lost);
    b.field("win1", &T::win1).field("lost1", &T::lost1).field("warning", &T::warning);
    b.field("outStar", &T::outStar).field("cBtn", &T::cBtn).field("zExplosion", &T::zExplosion);
    b.field("back", &T::back).field("go", &T::go).field("defuse", &T::defuse).field("goodone", &T::goodone);
    b.field("nextWave", &T::nextWave).field("grenadeWarn", &T::grenadeWarn).field("radio", &T::radio);
    b.field("heart_beatSound", &T::heart_beatSound).field("moneytake", &T::moneytake);
    b.field("m4shoot", &T::m4shoot).field("m4clipin", &T::m4clipin).field("m4clipout", &T::m4clipout);
    b.field("ak47Shoot", &T::ak47Shoot).field("ak47Clipin", &T::ak47Clipin).field("ak37Clipout", &T::ak37Clipout);
    b.field("die", &T::die).field("hit", &T::hit).field("footStepClips", &T::footStepClips);
    b.field("nices", &T::nices).field("surroundings2", &T::surroundings2).field("helpmes", &T::helpmes);
    b.field("thanks", &T::thanks).field("ricochets", &T::ricochets).field("ambiences", &T::ambiences);

    b.method("ButtonClick", &T::ButtonClick).method("SwitchShotSound", &T::SwitchShotSound);
    b.method("DrinkMedkitSound", &T::DrinkMedkitSound).method("DryFire", &T::DryFire);
    b.method("PlayBack", &T::PlayBack).method("PlayRicochet", &T::PlayRicochet).method("footStep", &T::footStep);
    b.method("PlayNiceSound", &T::PlayNiceSound).method("PlayWin", &T::PlayWin).method("PlayWin1", &T::PlayWin1);
    b.method("PlayLost", &T::PlayLost).method("PlayLost1", &T::PlayLost1).method("PlayHit", &T::PlayHit);
    b.method("PlayWarning", &T::PlayWarning).method("PlayContinue", &T::PlayContinue);
    b.method("PlayGDie", &T::PlayGDie).method("PlayOutStar", &T::PlayOutStar).method("PlayGo", &T::PlayGo);
    b.method("PlayDefuse", &T::PlayDefuse).method("PlayGoodOne", &T::PlayGoodOne);
    b.method("PlayMoneyTake", &T::PlayMoneyTake).method("PlayNextWave", &T::PlayNextWave);
    b.method("PlayZExplosion", &T::PlayZExplosion).method("PlayRadio", &T::PlayRadio);
}

void GameSoundResPlayR::onCreate() {
    // A registry created later replaces this one in the static handle; onDestroy allows for that.
    gameSoundResPlayR = this;
    engine::Object& o = object();
    commonAudio = SC::add(o, true);
    commonAudio2 = SC::add(o, true);
    footStepAudio = SC::add(o, true);
    niceAudio = SC::add(o, true);
    hitAudio = SC::add(o, true, first(hit));
    dieAudio = SC::add(o, true, first(hit));
    heart_beatSoundAudio = SC::add(o, true, heart_beatSound);
    radioAudio = SC::add(o, true);
}

void GameSoundResPlayR::onFrame() {
    // Outside play the timer is not stamped and no new heartbeat starts.
    if (GameR::gameState != GameState::GAMEPLAY) return;
    const float now = static_cast<float>(engine::Time::time());
    // Zero means that play has not been seen yet. If the first play frame comes at 12 s, the call
    // is queued for 17 s and the stamp becomes 12, which keeps later frames from queuing it again.
    if (PlayRadioTime == 0) {
        invoke("PlayRadio"_name, kFirstRadioDelay);
        PlayRadioTime = now;
    } else if (now - PlayRadioTime >= kRadioPeriod) {
        // Only moves the stamp on: with a stamp of 12 this happens at the first play frame from 27
        // s.
        PlayRadioTime = now;
    }
    const PlayerR* player = PlayerR::profile.get();
    // Both ends count: health 50 and 0 beat, 51 and anything negative do not. Calling this every
    // frame repeats the beat, since each call waits for the last one to end.
    if (player && player->blood >= 0 && player->blood <= kHeartbeatHealth)
        SC::playIfIdle(heart_beatSoundAudio, heart_beatSound);
}

void GameSoundResPlayR::onDestroy() {
    engine::Log::info("Sound Clip Destroy");
    // Clears the handle only while it still names this object, so that a late destruction cannot
    // wipe out a newer registry.
    if (gameSoundResPlayR.get() == this) gameSoundResPlayR.reset();
}

void GameSoundResPlayR::ButtonClick() { SC::play(commonAudio, button); }
void GameSoundResPlayR::SwitchShotSound() { SC::play(commonAudio, switchSlight); }
void GameSoundResPlayR::DrinkMedkitSound() { SC::play(commonAudio, drinkMedical); }
// Unlike its neighbours it waits for the channel, so holding the trigger on an empty gun does not
// restart the click.
void GameSoundResPlayR::DryFire() { SC::playIfIdle(commonAudio, dryFire); }
void GameSoundResPlayR::PlayBack() { SC::play(commonAudio, back); }

void GameSoundResPlayR::PlayRicochet() {
    // playOneShot is called directly here, not through SoundChannels::play, so the sound switch
    // and the channel must be checked first.
    if (!GameR::bSound || !SC::idle(commonAudio) || !commonAudio) return;
    if (Clip c = SC::pick(ricochets)) commonAudio->playOneShot(c, engine::Random::range(0.1f, 1.0f));
}

void GameSoundResPlayR::footStep() {
    // Leaving before the cursor moves means that a muted or overlapping step does not use up a
    // clip.
    if (!GameR::bSound || !SC::idle(footStepAudio) || footStepClips.empty()) return;
    // The cursor runs from 0 to 3 whatever the list's length; the remainder keeps it in range.
    // With two clips, cursor 3 plays clip 1.
    const auto at = static_cast<std::size_t>(index) % footStepClips.size();
    SC::play(footStepAudio, footStepClips[at]);
    index += st;
    // Turns the walk round at the ends: after clip 2 the cursor reaches 3 and st becomes -1, so
    // clip 3 is followed by 2, 1 and 0, where st becomes 1 again.
    if (index >= kLastFootStep) st = -1;
    if (index <= 0) st = 1;
}

void GameSoundResPlayR::PlayNiceSound() { SC::play(niceAudio, SC::pick(nices)); }
void GameSoundResPlayR::PlayWin() { SC::play(niceAudio, win); }
void GameSoundResPlayR::PlayWin1() { SC::play(niceAudio, win1); }
void GameSoundResPlayR::PlayLost() { SC::play(niceAudio, lost); }
void GameSoundResPlayR::PlayLost1() { SC::play(niceAudio, lost1); }
void GameSoundResPlayR::PlayHit() { SC::playIfIdle(hitAudio, SC::pick(hit)); }
// Shares hitAudio with the hit sounds, so a warning raised during one is dropped, not queued.
void GameSoundResPlayR::PlayWarning() { SC::playIfIdle(hitAudio, warning); }
void GameSoundResPlayR::PlayContinue() { SC::play(hitAudio, cBtn); }
void GameSoundResPlayR::PlayGDie() { SC::playIfIdle(dieAudio, SC::pick(die)); }
void GameSoundResPlayR::PlayZDie(const Clip& ac) { SC::playIfIdle(dieAudio, ac); }

void GameSoundResPlayR::PlayOutStar() {
    // Tests one channel and plays on another: a running hit or warning suppresses this sound, but
    // a running death sound does not.
    if (SC::idle(hitAudio)) SC::play(dieAudio, outStar);
}

void GameSoundResPlayR::PlayGo() { SC::playIfIdle(commonAudio2, go); }
void GameSoundResPlayR::PlayDefuse() { SC::playIfIdle(commonAudio2, defuse); }
void GameSoundResPlayR::PlayGoodOne() { SC::play(commonAudio2, goodone); }
void GameSoundResPlayR::PlayMoneyTake() { SC::play(commonAudio2, moneytake); }
void GameSoundResPlayR::PlayNextWave() { SC::play(commonAudio2, nextWave); }
void GameSoundResPlayR::PlayZExplosion() { SC::play(commonAudio2, zExplosion); }

// Returns the clip without playing it, so the caller chooses the channel; PlayZDie works the other
// way round and takes the caller's clip.
GameSoundResPlayR::Clip GameSoundResPlayR::GetThanks() const { return SC::pick(thanks); }
GameSoundResPlayR::Clip GameSoundResPlayR::GetHelpMe() const { return SC::pick(helpmes); }

ZK_REGISTER_COMPONENT(GameSoundResPlayR)
