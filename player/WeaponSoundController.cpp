/*
 * Plays weapon sounds by running small tables of named steps. Each step names a message, the
 * function that fetches its clip, the step to run next and the delay in seconds before it, so a
 * reload is a chain that starts with one message and carries itself on. The bind functions attach
 * a table and the matching clip fields to each controller, while onCreate adds the audio sources
 * the steps play on. The rotary gun adds hand-written methods to its table, because its spin-down
 * depends on flags shared by all instances.
 */
#include "player/WeaponSoundController.h"

#include <initializer_list>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "game/GameR.h"
#include "game/SoundChain.h"
#include "game/SoundChannels.h"

using namespace engine::literals;

// These starting values match the state SpinDownOver leaves behind, with hasSpinDown clear so that
// the first SpinUpDown is accepted.
bool M249SoundController::bSpinUp = true;
bool M249SoundController::hasSpinUp = false;
bool M249SoundController::bSpinDown = false;
bool M249SoundController::hasSpinDown = false;

ZK_PROCESS_STATE_VALUES(M249SoundController, M249SoundController::bSpinUp, M249SoundController::hasSpinUp,
                        M249SoundController::bSpinDown, M249SoundController::hasSpinDown);

namespace {

using C = WeaponSoundController;
using Clip = C::Clip;
using Step = SoundStep<C>;

// The tables are constant and shared by all instances, so a step cannot hold a clip itself. It
// holds one of these functions, which reads the field from the controller at hand when called.
Clip shot(const C& c) { return c.Shoot; }
// Unlike its neighbours, this one draws from a list, so repeated calls may give different clips.
Clip swing(const C& c) { return SoundChannels::pick(c.shoot); }
Clip miss(const C& c) { return c.shootEmpty; }
Clip clipOut(const C& c) { return c.clipout; }
Clip clipIn(const C& c) { return c.clipin; }
Clip clipIn2(const C& c) { return c.clipin2; }
Clip clipIn3(const C& c) { return c.clipin3; }
Clip clipIn4(const C& c) { return c.clipin4; }
Clip bolt(const C& c) { return c.boltpull; }
Clip boltBack(const C& c) { return c.boltpullback; }
Clip boltForward(const C& c) { return c.boltpullforward; }
// Only controllers whose twoChannels() returns true have audio2 filled, so a table that uses this
// needs that override as well.
const C::Channel& second(const C& c) { return c.audio2; }

// The common rifle: the shot, the magazine out and, after `kInTenths` tenths
// of a second, in; the bolt when the model's animation asks for it. (Tenths:
// clang 14 takes no float template arguments.)
template <int kInTenths>
const Step kMagazine[] = {
    {"ShootSound", shot, nullptr, 0},
    {"ClipSound", clipOut, "ClipInSound", kInTenths / 10.0f},
    {"ClipInSound", clipIn, nullptr, 0},
    {"BoltpullSound", bolt, nullptr, 0},
};

// Delays count from the step before, not from the start: magazine out at 0, clipin at 1.1 and
// clipin2 at 2.2 seconds.
const Step kHk23[] = {
    {"ShootSound", shot, nullptr, 0},
    {"ClipSound", clipOut, "ClipInSound", 1.1f},
    {"ClipInSound", clipIn, "ClipInSound2", 1.1f},
    {"ClipInSound2", clipIn2, nullptr, 0},
    {"BoltpullSound", bolt, nullptr, 0},
};

// Here the reload itself leads to the bolt, at 0.25 + 0.6 = 0.85 seconds. "BoltpullSound" can
// still be sent on its own.
const Step kM4[] = {
    {"ShootSound", shot, nullptr, 0},
    {"ClipSound", clipOut, "ClipInSound", 0.25f},
    {"ClipInSound", clipIn, "BoltpullSound", 0.6f},
    {"BoltpullSound", bolt, nullptr, 0},
};

// The reload sounds fall at 0, 1, 2, 2.5 and 3 seconds.
const Step kM60g[] = {
    {"ShootSound", shot, nullptr, 0},
    {"ClipSound", clipOut, "ClipInSound", 1},
    {"ClipInSound", clipIn, "ClipInSound2", 1},
    {"ClipInSound2", clipIn2, "ClipInSound3", 0.5f},
    {"ClipInSound3", clipIn3, "ClipInSound4", 0.5f},
    {"ClipInSound4", clipIn4, nullptr, 0},
    {"BoltpullSound", bolt, nullptr, 0},
};

// The reload sounds fall at 0, 1, 2.2 and 3.7 seconds.
const Step kMg3[] = {
    {"ShootSound", shot, nullptr, 0},
    {"ClipSound", clipOut, "ClipInSound", 1},
    {"ClipInSound", clipIn, "ClipInSound2", 1.2f},
    {"ClipInSound2", clipIn2, "ClipInSound3", 1.5f},
    {"ClipInSound3", clipIn3, nullptr, 0},
    {"BoltpullSound", bolt, nullptr, 0},
};

// The reload sounds fall at 0, 0.8 and 2.3 seconds.
const Step kQbarrel[] = {
    {"ShootSound", shot, nullptr, 0},
    {"ClipSound", clipOut, "ClipInSound", 0.8f},
    {"ClipInSound", clipIn, "ClipInSound2", 1.5f},
    {"ClipInSound2", clipIn2, nullptr, 0},
    {"BoltpullSound", bolt, nullptr, 0},
};

// The pump shotgun: a pump after each shot, one shell per "InsertshellSound".
const Step kSpas12ex2[] = {
    {"ShootSound", shot, "BoltpullSound", 0.5f}, {"ClipSound", clipOut, "ClipInSound", 1.5f},
    {"ClipInSound", clipIn, nullptr, 0},         {"InsertshellSound", clipIn, nullptr, 0},
    {"BoltpullSound", bolt, nullptr, 0},
};

// Shot and reload share the two bolt steps. After a shot the bolt goes back at 0.6 and forward at
// 1.1 seconds; in a reload the magazine is in at 1, with the bolt back at 1.5 and forward at 2.
const Step kAwp1BLT[] = {
    {"ShootSound", shot, "JujiBoltpullSound", 0.6f, second},
    {"ClipSound", clipOut, "ClipInSound", 1},
    {"ClipInSound", clipIn, "JujiBoltpullSound", 0.5f},
    {"JujiBoltpullSound", boltBack, "JujiBoltpull2Sound", 0.5f},
    {"JujiBoltpull2Sound", boltForward, nullptr, 0},
    {"BoltpullSound", nullptr, nullptr, 0},
};

// One clip covers the whole bolt movement here, so the chain has a single bolt step: 0.6 seconds
// after a shot, or 1.4 + 0.8 = 2.2 seconds into a reload.
const Step kTrg42[] = {
    {"ShootSound", shot, "JujiBoltpullSound", 0.6f, second},
    {"ClipSound", clipOut, "ClipInSound", 1.4f},
    {"ClipInSound", clipIn, "JujiBoltpullSound", 0.8f},
    {"JujiBoltpullSound", bolt, nullptr, 0},
    {"BoltpullSound", nullptr, nullptr, 0},
};

// No step names a follower, so each message plays one sound and ends there.
const Step kKnife[] = {
    {"ShootSound", swing, nullptr, 0},
    {"ShootEmptySound", miss, nullptr, 0},
    {"BoltpullSound", bolt, nullptr, 0},
};

struct ClipField {
    std::string_view name;
    Clip C::*member;
};
// Pairs the name used in template data with the member it fills. The pointers are to members of
// the base class, which is why one list serves every controller. A new single-clip field needs an
// entry here before bindClips can find it.
constexpr ClipField kClipFields[] = {
    {"Shoot", &C::Shoot},
    {"clipout", &C::clipout},
    {"clipin", &C::clipin},
    {"clipin2", &C::clipin2},
    {"clipin3", &C::clipin3},
    {"clipin4", &C::clipin4},
    {"boltpull", &C::boltpull},
    {"boltpullback", &C::boltpullback},
    {"boltpullforward", &C::boltpullforward},
    {"shootEmpty", &C::shootEmpty},
    {"spinup", &C::spinup},
    {"spindown", &C::spindown},
};

// Declares the clip fields a controller's template may set.
template <class T>
void bindClips(engine::ClassBinder<T>& b, std::initializer_list<std::string_view> names) {
    // A name that is not in kClipFields binds nothing and raises no error, so a misspelling shows
    // up only as a clip that cannot be set.
    for (std::string_view n : names)
        for (const ClipField& f : kClipFields)
            if (f.name == n) b.field(f.name, f.member);
}

// Binds the table and the four clips the magazine-fed guns have in common; `more` names the extra
// clips that a longer reload chain reads. A table that uses clipin2, for instance, must list it
// there, or the template cannot set that clip.
template <class T, std::size_t N>
void bindRifle(engine::ClassBinder<T>& b, const Step (&steps)[N], std::initializer_list<std::string_view> more = {}) {
    bindSoundSteps(b, steps);
    bindClips(b, {"Shoot", "clipout", "clipin", "boltpull"});
    bindClips(b, more);
}

}  // namespace

void WeaponSoundController::onCreate() {
    auto add = [this] {
        // The source is set up fully before its handle is stored. presetClip() is virtual, so the
        // knife gets its own choice, and a null clip leaves the source without a preset.
        auto& s = object().addComponent<engine::AudioSource>();
        s.playOnCreate = false;
        s.loop = false;
        s.volume = 1;
        if (presetClip()) s.setClip(presetClip());
        return Channel(s);
    };
    audio = add();
    // On one-channel weapons audio2 stays an empty handle.
    if (twoChannels()) audio2 = add();
}

// The template argument is in tenths of a second: 16 puts the magazine-in sound 1.6 seconds after
// magazine-out, and the 9 used below puts it at 0.9.
void AK47SoundController1::bind(engine::ClassBinder<AK47SoundController1>& b) { bindRifle(b, kMagazine<16>); }
void An94SoundController::bind(engine::ClassBinder<An94SoundController>& b) { bindRifle(b, kMagazine<9>); }
void AnacondaSoundController::bind(engine::ClassBinder<AnacondaSoundController>& b) { bindRifle(b, kMagazine<9>); }
void As50gSoundController::bind(engine::ClassBinder<As50gSoundController>& b) { bindRifle(b, kMagazine<19>); }
void Balrog1SoundController::bind(engine::ClassBinder<Balrog1SoundController>& b) { bindRifle(b, kMagazine<11>); }
void SfgunSoundController::bind(engine::ClassBinder<SfgunSoundController>& b) { bindRifle(b, kMagazine<15>); }
void Hk23SoundController::bind(engine::ClassBinder<Hk23SoundController>& b) { bindRifle(b, kHk23, {"clipin2"}); }
void M4SoundController::bind(engine::ClassBinder<M4SoundController>& b) { bindRifle(b, kM4); }
void M60gSoundController::bind(engine::ClassBinder<M60gSoundController>& b) {
    bindRifle(b, kM60g, {"clipin2", "clipin3", "clipin4"});
}
void Mg3SoundController::bind(engine::ClassBinder<Mg3SoundController>& b) {
    bindRifle(b, kMg3, {"clipin2", "clipin3"});
}
void QbarrelSoundController::bind(engine::ClassBinder<QbarrelSoundController>& b) {
    bindRifle(b, kQbarrel, {"clipin2"});
}
void Spas12ex2SoundController::bind(engine::ClassBinder<Spas12ex2SoundController>& b) { bindRifle(b, kSpas12ex2); }

// Bypasses bindRifle because this table reads two separate bolt clips and never boltpull.
void Awp1BLTSoundController::bind(engine::ClassBinder<Awp1BLTSoundController>& b) {
    bindSoundSteps(b, kAwp1BLT);
    bindClips(b, {"Shoot", "clipin", "clipout", "boltpullback", "boltpullforward"});
}

void Trg42SoundController::bind(engine::ClassBinder<Trg42SoundController>& b) {
    bindSoundSteps(b, kTrg42);
    bindClips(b, {"Shoot", "clipout", "clipin", "boltpull"});
}

void KnifeSoundController::bind(engine::ClassBinder<KnifeSoundController>& b) {
    bindSoundSteps(b, kKnife);
    // Bound directly because it is a list of clips, while kClipFields can only describe single
    // ones.
    b.field("shoot", &KnifeSoundController::shoot);
    bindClips(b, {"shootEmpty", "boltpull"});
}

void M249SoundController::bind(engine::ClassBinder<M249SoundController>& b) {
    // The reload follows the common table at 1.6 seconds; only the shot and the barrel need
    // methods of their own.
    bindRifle(b, kMagazine<16>, {"spinup", "spindown"});
    b.method("ShootSound", &M249SoundController::ShootSound);  // the table's shot, with the spin flags
    b.method("SpinUpDown", &M249SoundController::SpinUpDown);
    // SpinUpDown schedules this method by name, so the string here and the one given to invoke
    // must stay the same.
    b.method("SpinDownOver", &M249SoundController::SpinDownOver);
    b.method("SpinUpOver", &M249SoundController::SpinUpOver);
}

void M249SoundController::ShootSound() {
    if (!GameR::bSound) return;
    bSpinDown = true;
    // Arms the next spin-down: until a shot clears this flag again, SpinUpDown returns at once.
    hasSpinDown = false;
    SoundChannels::play(audio, Shoot);
}

// The barrel spins down once per run of shots, and only over the shot or
// spin-up clip: a reload sound in the channel is not cut off.
void M249SoundController::SpinUpDown() {
    // Repeated messages stop here, so one run of shots schedules SpinDownOver and plays the clip
    // only once.
    if (hasSpinDown) return;
    invoke("SpinDownOver"_name, kSpinDownSeconds);
    hasSpinDown = true;
    bSpinUp = true;
    // The timer and flags above are set before this test, so they move on even when sound is off
    // or the channel is gone.
    if (!GameR::bSound || !audio) return;
    const std::string_view current = audio->clipName();
    // The test goes by clip name, so a shot or spin-up clip under another name would no longer
    // give way to the spin-down.
    if (current == "m134-2" || current == "m134_spinup_0") SoundChannels::play(audio, spindown);
}

// Runs kSpinDownSeconds after SpinUpDown and marks the barrel as stopped. It leaves hasSpinDown
// set, since only a new shot may allow another spin-down.
void M249SoundController::SpinDownOver() {
    bSpinDown = false;
    bSpinUp = true;
    hasSpinUp = false;
}

void M249SoundController::SpinUpOver() {
    // Stays false until SpinUpDown or SpinDownOver sets it again, which ties the next spin-up to
    // the end of a run.
    bSpinUp = false;
    hasSpinUp = false;
}

ZK_REGISTER_COMPONENT(AK47SoundController1)
ZK_REGISTER_COMPONENT(An94SoundController)
ZK_REGISTER_COMPONENT(AnacondaSoundController)
ZK_REGISTER_COMPONENT(As50gSoundController)
ZK_REGISTER_COMPONENT(Awp1BLTSoundController)
ZK_REGISTER_COMPONENT(Balrog1SoundController)
ZK_REGISTER_COMPONENT(Hk23SoundController)
ZK_REGISTER_COMPONENT(KnifeSoundController)
ZK_REGISTER_COMPONENT(M249SoundController)
ZK_REGISTER_COMPONENT(M4SoundController)
ZK_REGISTER_COMPONENT(M60gSoundController)
ZK_REGISTER_COMPONENT(Mg3SoundController)
ZK_REGISTER_COMPONENT(QbarrelSoundController)
ZK_REGISTER_COMPONENT(SfgunSoundController)
ZK_REGISTER_COMPONENT(Spas12ex2SoundController)
ZK_REGISTER_COMPONENT(Trg42SoundController)
