// The arm-model weapons' sound controllers: each message plays its clip and
// schedules its chain; sound off ends a chain; the bolt-action rifles shoot
// on their second channel; the rotary gun spins down once per run of shots.
#include <string>
#include <utility>
#include <vector>

#include "PlayerTest.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/GameR.h"
#include "player/WeaponSoundController.h"

namespace {

using C = WeaponSoundController;

constexpr double kFrameTolerance = 0.051;  // one 0.05 s frame

// One sound the model played; also used for the expected lists.
struct Heard {
    double at;  // seconds after the first message
    std::string clip;
};

// One message of a script, with its time in seconds from the start of run().
struct Sent {
    double at;
    const char* message;
};

// Sends timed messages to one sound controller and compares the sounds logged by the audio system
// with an expected list. The log is filtered by object name, so the model under test must be the
// only one called Model that is making sounds.
class WeaponSoundsTest : public playertest::PlayerTest {
protected:
    // A coarse step keeps 4 s down to 80 steps; expectHeard allows for the delay of up to one step
    // that comes with it.
    static constexpr float kFrame = 0.05f;

    // A model carrying controller `type`, every clip field set to a clip named
    // after the field (the M249's shot is named as its channel test expects).
    C& model(const char* type) {
        // Created asleep, so that the clips are in place when the controller wakes. It loads its
        // channel with the shot then, which the preset tests read back without sending a message.
        engine::Object& o = w().createObjectUnawake("Model");
        // The type must be the registered name of a class derived from C, because the result is
        // dereferenced and cast without a check.
        auto* c = static_cast<C*>(o.addComponent(*engine::ClassRegistry::find(type)));
        auto clip = [](const char* name) { return engine::AudioClip::make(name, 0.3f); };
        c->Shoot = clip(std::string(type) == "M249SoundController" ? "m134-2" : "Shoot");
        c->clipout = clip("clipout");
        c->clipin = clip("clipin");
        c->clipin2 = clip("clipin2");
        c->clipin3 = clip("clipin3");
        c->clipin4 = clip("clipin4");
        c->boltpull = clip("boltpull");
        c->boltpullback = clip("boltpullback");
        c->boltpullforward = clip("boltpullforward");
        // Not the same field as Shoot: this one is a list, and the knife plays from it. With a
        // single entry there is no doubt which clip is heard.
        c->shoot = {clip("swing")};
        c->shootEmpty = clip("shootEmpty");
        c->spindown = clip("spindown");
        w().wake(o);
        return *c;
    }

    engine::AudioSystem& audio() { return w().system<engine::AudioSystem>(); }

    // Sends each message at its time and lists what the model played over 4 s.
    std::vector<Heard> run(C& c, std::vector<Sent> script, bool sound = true) {
        GameR::bSound = sound;
        // Drops what earlier runs in the same world have played, so that the list covers this run
        // alone.
        audio().clearPlays();
        const double start = w().clock().time;
        for (int i = 0; i < 80; ++i) {
            const double t = w().clock().time - start;
            // A message goes out in the step whose 0.05 s span holds its time. The small slack at
            // both ends absorbs rounding in the clock, so a time on a boundary, such as 0.1, is
            // sent once and neither skipped nor doubled.
            for (const Sent& s : script)
                if (s.at >= t - 1e-6 && s.at < t + kFrame - 1e-6) c.object().sendMessage(s.message);
            // Stepping comes after sending, so a sound played at once carries the time of the step
            // it was sent in.
            w().step(kFrame);
        }
        // Times are given relative to the start of the run, since the world's clock goes on from
        // one case to the next.
        std::vector<Heard> out;
        for (const engine::AudioPlay& p : audio().plays())
            if (p.source == "Model") out.push_back({p.time - start, p.clip});
        return out;
    }
};

void expectHeard(const std::vector<Heard>& got, const std::vector<Heard>& want, const std::string& what) {
    // A fatal check returns from this helper, so the loop never indexes past the end of the
    // shorter list.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].clip, want[i].clip) << what;
        // A delayed call runs in the first frame at or after it is due.
        EXPECT_NEAR(got[i].at, want[i].at, kFrameTolerance) << what << " " << got[i].clip;
    }
}

// An empty list means that the controller has nothing to play for that message. Times count from
// the message, not from the previous sound: for the M4 the magazine goes in at 0.25 s and the bolt
// is pulled at 0.85 s.
TEST_F(WeaponSoundsTest, EachControllersTablePlaysItsChains) {
    struct Case {
        const char* type;
        const char* message;
        std::vector<Heard> heard;
    };
    const Case cases[] = {
        {"AK47SoundController1", "ShootSound", {{0, "Shoot"}}},
        {"AK47SoundController1", "ClipSound", {{0, "clipout"}, {1.6, "clipin"}}},
        {"AK47SoundController1", "BoltpullSound", {{0, "boltpull"}}},
        {"AK47SoundController1", "ShootEmptySound", {}},
        {"An94SoundController", "ClipSound", {{0, "clipout"}, {0.9, "clipin"}}},
        {"AnacondaSoundController", "ClipSound", {{0, "clipout"}, {0.9, "clipin"}}},
        {"As50gSoundController", "ClipSound", {{0, "clipout"}, {1.9, "clipin"}}},
        {"Balrog1SoundController", "ClipSound", {{0, "clipout"}, {1.1, "clipin"}}},
        {"SfgunSoundController", "ClipSound", {{0, "clipout"}, {1.5, "clipin"}}},
        {"M249SoundController", "ClipSound", {{0, "clipout"}, {1.6, "clipin"}}},
        {"Hk23SoundController", "ClipSound", {{0, "clipout"}, {1.1, "clipin"}, {2.2, "clipin2"}}},
        {"M4SoundController", "ClipSound", {{0, "clipout"}, {0.25, "clipin"}, {0.85, "boltpull"}}},
        {"M60gSoundController",
         "ClipSound",
         {{0, "clipout"}, {1, "clipin"}, {2, "clipin2"}, {2.5, "clipin3"}, {3, "clipin4"}}},
        {"Mg3SoundController", "ClipSound", {{0, "clipout"}, {1, "clipin"}, {2.2, "clipin2"}, {3.7, "clipin3"}}},
        {"QbarrelSoundController", "ClipSound", {{0, "clipout"}, {0.8, "clipin"}, {2.3, "clipin2"}}},
        {"Spas12ex2SoundController", "ShootSound", {{0, "Shoot"}, {0.5, "boltpull"}}},
        {"Spas12ex2SoundController", "ClipSound", {{0, "clipout"}, {1.5, "clipin"}}},
        {"Spas12ex2SoundController", "InsertshellSound", {{0, "clipin"}}},
        {"Awp1BLTSoundController", "ShootSound", {{0, "Shoot"}, {0.6, "boltpullback"}, {1.1, "boltpullforward"}}},
        {"Awp1BLTSoundController",
         "ClipSound",
         {{0, "clipout"}, {1, "clipin"}, {1.5, "boltpullback"}, {2, "boltpullforward"}}},
        {"Awp1BLTSoundController", "BoltpullSound", {}},
        {"Trg42SoundController", "ShootSound", {{0, "Shoot"}, {0.6, "boltpull"}}},
        {"Trg42SoundController", "ClipSound", {{0, "clipout"}, {1.4, "clipin"}, {2.2, "boltpull"}}},
        {"Trg42SoundController", "BoltpullSound", {}},
        {"KnifeSoundController", "ShootSound", {{0, "swing"}}},
        {"KnifeSoundController", "ShootEmptySound", {{0, "shootEmpty"}}},
        {"KnifeSoundController", "ClipSound", {}},
    };
    for (const Case& c : cases) {
        C& m = model(c.type);
        expectHeard(run(m, {{0, c.message}}), c.heard, std::string(c.type) + " " + c.message);
        // The next model bears the same name, so this one has to go before run() reads the log
        // again.
        w().destroy(m.object());
        w().step(kFrame);
    }
}

TEST_F(WeaponSoundsTest, SoundOffPlaysAndSchedulesNothingAndTurningItOnDoesNotResume) {
    C& m = model("Awp1BLTSoundController");
    // Set by hand because run() writes the flag itself, and the message must arrive while sound is
    // off.
    GameR::bSound = false;
    m.object().sendMessage("ClipSound");
    w().step(kFrame);
    // An empty script with sound on listens for 4 s. This controller's reload chain ends at 2 s,
    // so a link scheduled in spite of the flag would be heard.
    EXPECT_TRUE(run(m, {}, true).empty());
}

// The magazine going in stays due 1.6 s after the reload message; the shot at 0.5 s neither
// cancels nor shifts it.
TEST_F(WeaponSoundsTest, AShotDuringAOneChannelReloadCutsTheMagazineOffAndTheChainGoesOn) {
    C& m = model("AK47SoundController1");
    const auto heard = run(m, {{0, "ClipSound"}, {0.5, "ShootSound"}});
    expectHeard(heard, {{0, "clipout"}, {0.5, "Shoot"}, {1.6, "clipin"}}, "AK47");
}

TEST_F(WeaponSoundsTest, BoltActionShotsPlayOnTheSecondChannelWithoutCuttingTheBolt) {
    for (const char* type : {"Awp1BLTSoundController", "Trg42SoundController"}) {
        C& m = model(type);
        ASSERT_TRUE(m.audio && m.audio2) << type;
        EXPECT_EQ(m.audio->clipName(), "Shoot") << type;  // both channels preset to the shot
        // These messages do not go through run(), which would otherwise switch the sound on.
        GameR::bSound = true;
        m.object().sendMessage("ClipSound");
        // Sent in the same frame as the reload. On a shared channel the shot would replace clipout
        // at once; here both clips are found playing afterwards, one per channel.
        m.object().sendMessage("ShootSound");
        w().step(kFrame);
        EXPECT_EQ(m.audio->clipName(), "clipout") << type;
        EXPECT_TRUE(m.audio->isPlaying()) << type;
        EXPECT_EQ(m.audio2->clipName(), "Shoot") << type;
        EXPECT_TRUE(m.audio2->isPlaying()) << type;
        w().destroy(m.object());
        w().step(kFrame);
    }
}

// Read right after waking, before any message or frame. The knife is loaded with shootEmpty, and
// like the other one-channel controllers tested it has no use for a second source.
TEST_F(WeaponSoundsTest, OneChannelControllersPresetTheShotAndTheKnifeItsMiss) {
    EXPECT_EQ(model("M4SoundController").audio->clipName(), "Shoot");
    C& knife = model("KnifeSoundController");
    EXPECT_EQ(knife.audio->clipName(), "shootEmpty");
    EXPECT_FALSE(knife.audio2);
}

TEST_F(WeaponSoundsTest, TheRotaryGunSpinsDownOncePerRunOfShots) {
    C& m = model("M249SoundController");
    // Two spin-downs asked after one run: one sound; a new run re-arms it.
    const auto heard =
        run(m, {{0, "ShootSound"}, {0.1, "SpinUpDown"}, {0.2, "SpinUpDown"}, {2.0, "ShootSound"}, {2.1, "SpinUpDown"}});
    // Five messages give four sounds: the request at 0.2 s finds the run's spin-down already used,
    // and the shot at 2.0 s makes the one at 2.1 s count again.
    expectHeard(heard, {{0, "m134-2"}, {0.1, "spindown"}, {2.0, "m134-2"}, {2.1, "spindown"}}, "M249");
    // The spin-down is over 1.669 s after it began.
    EXPECT_FALSE(M249SoundController::bSpinDown);
    // The last spin-down began at 2.1 s and is over at about 3.77 s, inside the 4 s that run()
    // covers, so the flags have settled by now. They are static and are read without the model.
    EXPECT_TRUE(M249SoundController::bSpinUp);
}

// At 0.1 s the channel holds clipout, neither the shot nor the spin-up, so the request must leave
// it alone and the reload chain runs to its end.
TEST_F(WeaponSoundsTest, TheSpinDownSoundsOnlyOverTheShotOrSpinUp) {
    C& m = model("M249SoundController");
    // A reload in the channel is not cut off, though the flags still move.
    const auto heard = run(m, {{0, "ClipSound"}, {0.1, "SpinUpDown"}});
    expectHeard(heard, {{0, "clipout"}, {1.6, "clipin"}}, "M249 reload");
    // The request itself sets this flag, whether or not a sound was played for it.
    EXPECT_TRUE(M249SoundController::hasSpinDown);
}

}  // namespace
