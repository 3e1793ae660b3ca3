#pragma once
// The level scenes' sound registry, on the level rig's object tagged
// "Games": interface clicks, dry fire, hits, deaths, praise and hostage
// voices, win and lose jingles, warnings, footsteps, ricochets, ambience and
// a heartbeat at low health. Nothing plays while sound is off (GameR::bSound).
// "If idle" below: nothing while the named channel is playing.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class GameSoundResPlayR : public engine::Component {
    ZK_COMPONENT(GameSoundResPlayR, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Channel = engine::Handle<engine::AudioSource>;

    static engine::Handle<GameSoundResPlayR> gameSoundResPlayR;  // published when created

    Clip button, dryFire, drinkMedical, switchSlight, win, lost, win1, lost1, warning, outStar, cBtn, zExplosion, back,
        go, defuse, goodone, nextWave, grenadeWarn, radio, heart_beatSound, moneytake;
    // Read by the weapon controllers.
    Clip m4shoot, m4clipin, m4clipout, ak47Shoot, ak47Clipin, ak37Clipout;
    std::vector<Clip> die, hit, footStepClips, nices, surroundings2, helpmes, thanks, ricochets, ambiences;
    Channel commonAudio, commonAudio2, footStepAudio, niceAudio, hitAudio, dieAudio, heart_beatSoundAudio, radioAudio;
    float PlayRadioTime = 0;  // game time of the last radio tick; 0 before the first
    int index = 0;            // footstep cursor
    int st = 1;               // footstep step, +1 or -1

    static void bind(engine::ClassBinder<GameSoundResPlayR>& b);
    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

    void ButtonClick();
    void SwitchShotSound();
    void DrinkMedkitSound();
    void DryFire();  // if idle
    void PlayBack();
    void PlayRicochet();  // a random ricochet, one-shot at a random volume 0.1 to 1; if idle
    // Walks footStepClips 0, 1, 2, 3, 2, 1, 0, 1 ...; if idle.
    void footStep();
    void PlayNiceSound();
    void PlayWin();
    void PlayWin1();
    void PlayLost();
    void PlayLost1();
    void PlayHit();      // if hitAudio is idle
    void PlayWarning();  // if hitAudio is idle
    void PlayContinue();
    void PlayGDie();                // if dieAudio is idle
    void PlayZDie(const Clip& ac);  // if dieAudio is idle
    void PlayOutStar();             // on dieAudio, when hitAudio is idle
    void PlayGo();                  // if idle
    void PlayDefuse();              // if idle
    void PlayGoodOne();
    void PlayMoneyTake();
    void PlayNextWave();
    void PlayZExplosion();
    void PlayRadio() {}  // the radio's delayed call plays nothing
    // Hostage voices, chosen whether sound is on or off.
    Clip GetThanks() const;
    Clip GetHelpMe() const;
};
