#pragma once
// The arm-model weapons' sound controllers: one on each weapon model, adding
// its own channel (two on the bolt-action rifles, whose shot plays on the
// second so it does not cut off a bolt sound) and answering the sound
// messages the player controller and the model's animation events send:
// "ShootSound", "ShootEmptySound", "ClipSound", "BoltpullSound" and
// "InsertshellSound". A reload is a chain of delayed calls on the same
// component (magazine out, then magazine-in and bolt sounds) timed to the
// model's reload clip.
//
// All sixteen controllers are one shape: WeaponSoundController holds every
// clip and the channels, and each named controller is its table of steps
// (game/SoundChain.h) plus the clip fields its template may set. Which
// controller a model carries is template content.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class WeaponSoundController : public engine::Component {
    ZK_COMPONENT(WeaponSoundController, engine::Component)
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Channel = engine::Handle<engine::AudioSource>;

    // The clips; each controller reads only the ones its table names.
    Clip Shoot, clipout, clipin, clipin2, clipin3, clipin4, boltpull, boltpullback, boltpullforward;
    std::vector<Clip> shoot;  // the knife's swings, one chosen per swing
    Clip shootEmpty;          // the knife's miss
    Clip spinup, spindown;    // the rotary gun's barrel

    // Added when the controller is created: no looping, no play on creation,
    // volume 1, the default distance fall-off, preset to the shot clip.
    Channel audio;   // magazine and bolt sounds (and the shot on one-channel weapons)
    Channel audio2;  // the bolt-action rifles' shot

    void onCreate() override;

    const Channel& soundChannel() const { return audio; }

protected:
    virtual bool twoChannels() const { return false; }
    virtual const Clip& presetClip() const { return Shoot; }
};

// One thin controller per weapon family: its table and its clip fields.
#define ZK_WEAPON_SOUNDS(Type)                          \
    class Type : public WeaponSoundController {         \
        ZK_COMPONENT(Type, WeaponSoundController)       \
    public:                                             \
        static void bind(engine::ClassBinder<Type>& b); \
    };

ZK_WEAPON_SOUNDS(AK47SoundController1)
ZK_WEAPON_SOUNDS(An94SoundController)
ZK_WEAPON_SOUNDS(AnacondaSoundController)
ZK_WEAPON_SOUNDS(As50gSoundController)
ZK_WEAPON_SOUNDS(Balrog1SoundController)
ZK_WEAPON_SOUNDS(Hk23SoundController)
ZK_WEAPON_SOUNDS(M4SoundController)
ZK_WEAPON_SOUNDS(M60gSoundController)
ZK_WEAPON_SOUNDS(Mg3SoundController)
ZK_WEAPON_SOUNDS(QbarrelSoundController)
ZK_WEAPON_SOUNDS(SfgunSoundController)
ZK_WEAPON_SOUNDS(Spas12ex2SoundController)
#undef ZK_WEAPON_SOUNDS

// The bolt-action rifles: the shot on gunAudio2, the bolt on gunAudio after
// every shot and reload; "BoltpullSound" is silent.
class Awp1BLTSoundController : public WeaponSoundController {
    ZK_COMPONENT(Awp1BLTSoundController, WeaponSoundController)
public:
    static void bind(engine::ClassBinder<Awp1BLTSoundController>& b);
    const Channel& gunAudio() const { return audio; }
    const Channel& gunAudio2() const { return audio2; }

protected:
    bool twoChannels() const override { return true; }
};

class Trg42SoundController : public WeaponSoundController {
    ZK_COMPONENT(Trg42SoundController, WeaponSoundController)
public:
    static void bind(engine::ClassBinder<Trg42SoundController>& b);
    const Channel& gunAudio() const { return audio; }
    const Channel& gunAudio2() const { return audio2; }

protected:
    bool twoChannels() const override { return true; }
};

// The knife: a random swing clip per hit, shootEmpty for a miss; its channel
// is preset to shootEmpty.
class KnifeSoundController : public WeaponSoundController {
    ZK_COMPONENT(KnifeSoundController, WeaponSoundController)
public:
    static void bind(engine::ClassBinder<KnifeSoundController>& b);

protected:
    const Clip& presetClip() const override { return shootEmpty; }
};

// The rotary machine gun: its spin-down plays once after each run of shots.
// The spin flags are shared by every instance; "SpinUpDown" and
// "SpinUpOver" come from the model's animation events.
class M249SoundController : public WeaponSoundController {
    ZK_COMPONENT(M249SoundController, WeaponSoundController)
public:
    static constexpr float kSpinDownSeconds = 1.669f;

    static bool bSpinUp, hasSpinUp, bSpinDown, hasSpinDown;

    static void bind(engine::ClassBinder<M249SoundController>& b);

    void ShootSound();
    void SpinUpDown();
    void SpinDownOver();
    void SpinUpOver();
};
