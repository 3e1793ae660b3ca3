// The enemies' weapon sound receivers: each message starts a chain of clips
// on the enemy's one channel, and sound off ends a chain at its next clip.
#include <string>
#include <vector>

#include "Arena.h"
#include "enemies/GangsterSoundControllerNew.h"
#include "enemies/QGangsterSoundController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/GameR.h"
#include "tests/game/GameTest.h"

namespace {

using gametest::GameTest;

struct Heard {
    double at;  // seconds after the message
    std::string clip;
};

struct ChainCase {
    const char* message;
    bool sound;
    std::vector<Heard> heard;
};

class SoundChainTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        createRoot();
        arena::build(w());
    }

    // Sends `message` to a fresh receiver of type T and lists what its
    // object played over the next 3 s, in frames of 0.05 s.
    template <class T>
    std::vector<Heard> run(const char* message, bool sound) {
        engine::Object& enemy = w().createObject("Enemy");
        T& sounds = enemy.addComponent<T>();
        if constexpr (std::is_same_v<T, QGangsterSoundController>) {
            sounds.awpShoot = engine::AudioClip::make("awpShoot", 1);
            sounds.awpClipout = engine::AudioClip::make("awpClipout", 1);
            sounds.awpClipin = engine::AudioClip::make("awpClipin", 1);
            sounds.awpBoltpullback = engine::AudioClip::make("awpBoltpullback", 1);
            sounds.awpBoltpullforward = engine::AudioClip::make("awpBoltpullforward", 1);
            sounds.knifeShoot = {engine::AudioClip::make("knife1", 1), engine::AudioClip::make("knife2", 1)};
        }
        w().step(0.05f);  // the receiver starts: its channel and registry clips
        auto& audio = w().system<engine::AudioSystem>();
        audio.clearPlays();
        GameR::bSound = sound;
        const double start = w().clock().time;
        enemy.sendMessage(message);
        for (int i = 0; i < 60; ++i) w().step(0.05f);
        std::vector<Heard> out;
        for (const engine::AudioPlay& p : audio.plays())
            if (p.source == "Enemy") out.push_back({p.time - start, p.clip});
        return out;
    }
};

void expectHeard(const std::vector<Heard>& got, const ChainCase& c) {
    ASSERT_EQ(got.size(), c.heard.size()) << c.message << (c.sound ? " sound on" : " sound off");
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].clip, c.heard[i].clip) << c.message;
        // Delayed calls run in the first frame at or after they are due.
        EXPECT_NEAR(got[i].at, c.heard[i].at, 0.051) << c.message << " " << got[i].clip;
    }
}

TEST_F(SoundChainTest, EveryMessagePlaysItsChainAndSoundOffEndsIt) {
    const ChainCase cases[] = {
        {"M4a1ShootSound", true, {{0, "m4shoot"}}},
        {"M4a1ShootSound", false, {}},
        {"M4a1ClipSound", true, {{0.5, "m4clipout"}, {1.8, "m4clipin"}}},
        // The first step plays nothing and always goes on; the next finds sound off.
        {"M4a1ClipSound", false, {}},
        {"AK47ShootSound", true, {{0, "ak47Shoot"}}},
        {"AK47ClipSound", true, {{0, "ak37Clipout"}, {1.6, "ak47Clipin"}}},
        {"AK47ClipSound", false, {}},
        {"JujiShootSound", true, {{0, "awpShoot"}}},
        {"JujiClipSound",
         true,
         {{0, "awpClipout"}, {1.0, "awpClipin"}, {1.5, "awpBoltpullback"}, {2.0, "awpBoltpullforward"}}},
        {"JujiClipSound", false, {}},
        {"KnifeShoot", true, {{0, "knife1"}}},
    };
    for (const ChainCase& c : cases) expectHeard(run<QGangsterSoundController>(c.message, c.sound), c);
}

TEST_F(SoundChainTest, SoundTurnedOffMidChainEndsItAtTheNextClip) {
    engine::Object& enemy = w().createObject("Enemy");
    enemy.addComponent<GangsterSoundControllerNew>();
    w().step(0.05f);
    auto& audio = w().system<engine::AudioSystem>();
    audio.clearPlays();
    enemy.sendMessage("M4a1ClipSound");
    for (int i = 0; i < 12; ++i) w().step(0.05f);  // past the magazine-out step
    EXPECT_EQ(audio.playCount("m4clipout"), 1);
    GameR::bSound = false;
    for (int i = 0; i < 40; ++i) w().step(0.05f);
    EXPECT_EQ(audio.playCount("m4clipin"), 0);
}

TEST_F(SoundChainTest, RifleOnlyReceiverIgnoresSniperAndKnifeMessages) {
    for (const char* m : {"JujiShootSound", "JujiClipSound", "KnifeShoot"})
        EXPECT_TRUE(run<GangsterSoundControllerNew>(m, true).empty()) << m;
    EXPECT_EQ(run<GangsterSoundControllerNew>("AK47ShootSound", true).size(), 1u);
}

}  // namespace
