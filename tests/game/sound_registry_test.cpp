/*
 * Checks which sounds the level and menu registries play, when, and on which channel. The tests
 * fill a registry with named clips, then count plays by clip name in the world's AudioSystem. Two
 * globals steer nearly everything: GameR::gameState says whether the game is in play, and
 * GameR::bSound silences it. Sounds that depend on these each frame need a world step before they
 * react, while direct calls act at once.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/GameR.h"
#include "game/GameSoundManager.h"
#include "game/GameSoundManagerPlay.h"
#include "game/GameSoundResPlayR.h"
#include "game/GameSoundResR.h"
#include "player/PlayerRManager.h"
#include "tests/game/GameTest.h"

using engine::AudioClip;
using gametest::GameTest;

namespace {

std::shared_ptr<AudioClip> clip(const std::string& name, float length = 1) { return AudioClip::make(name, length); }

// Names run from 0, so clips(\"step\", 4) gives step0 to step3 and a play can be traced to its
// place in the list.
std::vector<std::shared_ptr<AudioClip>> clips(const std::string& stem, int n) {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (int i = 0; i < n; ++i) out.push_back(clip(stem + std::to_string(i)));
    return out;
}

class LevelSoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Set by hand because no root is created here; the heartbeat reads this player's blood.
        PlayerRManager::player = std::make_unique<PlayerR>();
        // The clips must be in place before the object wakes, since the registry's channels take
        // clips such as the first hit sound as presets.
        engine::Object& o = w().createObjectUnawake("Games");
        o.setTag("Games");
        res = &o.addComponent<GameSoundResPlayR>();
        res->heart_beatSound = clip("heart");
        res->hit = clips("hit", 2);
        res->die = clips("die", 2);
        res->footStepClips = clips("step", 4);
        res->thanks = clips("thanks", 2);
        res->ricochets = clips("ricochet", 3);
        res->surroundings2 = clips("wind", 2);
        res->warning = clip("warning");
        res->go = clip("go");
        res->button = clip("button");
        w().wake(o);
    }
    // Counts plays since the world began, not sounds still running, so the tests compare before
    // and after or know that they start from zero.
    int plays(const std::string& name) { return w().system<engine::AudioSystem>().playCount(name); }
    int allPlays() { return static_cast<int>(w().system<engine::AudioSystem>().plays().size()); }
    // Owned by the \"Games\" object in the world, so it must not be used once that object is
    // destroyed.
    GameSoundResPlayR* res = nullptr;
};

TEST_F(LevelSoundTest, ChannelsComeWithTheRegistryAndHoldTheirPresets) {
    EXPECT_EQ(GameSoundResPlayR::gameSoundResPlayR.get(), res);
    // The channels are not added by the fixture; they come from the registry itself.
    EXPECT_EQ(res->object().getComponents<engine::AudioSource>().size(), 8u);
    EXPECT_EQ(res->hitAudio->clip, res->hit[0]);
    EXPECT_EQ(res->dieAudio->clip, res->hit[0]);
    EXPECT_EQ(res->heart_beatSoundAudio->clip, res->heart_beatSound);
    EXPECT_EQ(res->commonAudio->maxDistance, 0);
    EXPECT_FALSE(res->commonAudio->loop);
    EXPECT_EQ(allPlays(), 0) << "nothing plays by itself";
}

TEST_F(LevelSoundTest, TheHeartbeatStartsAtLowHealthOnlyInPlay) {
    struct Case {
        float blood;
        int state;
        bool sound;
        bool beats;
    };
    // Blood from 0 to 50 beats, both ends included; 51 and -1 do not. The last two rows keep 50
    // and change only the state or the sound switch, so each condition is tested alone.
    const Case cases[] = {
        {50, GameState::GAMEPLAY, true, true},  {0, GameState::GAMEPLAY, true, true},
        {51, GameState::GAMEPLAY, true, false}, {-1, GameState::GAMEPLAY, true, false},
        {50, GameState::PAUSE, true, false},    {50, GameState::GAMEPLAY, false, false},
    };
    for (const Case& c : cases) {
        // Frees the channel so that a beat from one row cannot carry over into the next.
        res->heart_beatSoundAudio->stop();
        PlayerRManager::player->blood = c.blood;
        GameR::gameState = c.state;
        GameR::bSound = c.sound;
        const int before = plays("heart");
        w().step(0.02f);
        EXPECT_EQ(plays("heart") - before, c.beats ? 1 : 0) << c.blood << " " << c.state << " " << c.sound;
    }
}

TEST_F(LevelSoundTest, FootstepsWalkUpAndDownTheFourClips) {
    std::vector<std::string> heard;
    // Eight steps cover the whole walk: up to step3, back down to step0 and on to step1, with
    // neither end played twice in a row.
    for (int i = 0; i < 8; ++i) {
        res->footStep();
        heard.emplace_back(res->footStepAudio->clipName());
        // Without the stop the channel would still be busy and the next step would be dropped.
        res->footStepAudio->stop();
    }
    EXPECT_EQ(heard,
              (std::vector<std::string>{"step0", "step1", "step2", "step3", "step2", "step1", "step0", "step1"}));
    res->footStep();
    res->footStep();  // the channel is busy: no step, and the cursor stays
    // Heard twice in the walk above and once from the first call here. The cursor then stands at
    // 3, the next clip, and the dropped call does not move it.
    EXPECT_EQ(plays("step2"), 3);
    EXPECT_EQ(res->index, 3);
}

TEST_F(LevelSoundTest, IfIdleOperationsWaitForTheirChannel) {
    res->PlayHit();
    // Time never advances in this test, so a started clip keeps its channel busy to the end.
    const int afterFirst = allPlays();
    res->PlayHit();
    res->PlayWarning();  // shares the hit channel
    EXPECT_EQ(allPlays(), afterFirst);
    res->PlayGDie();
    res->PlayGDie();
    // The death sound starts although the hit channel is busy, which shows that it has a channel
    // of its own; its second call is dropped.
    EXPECT_EQ(allPlays(), afterFirst + 1);
    res->PlayGo();
    res->PlayGo();
    EXPECT_EQ(plays("go"), 1);
    res->ButtonClick();
    res->ButtonClick();
    EXPECT_EQ(plays("button"), 2) << "a plain play restarts its channel";
}

TEST_F(LevelSoundTest, ARicochetIsARandomOneShotAtARandomVolume) {
    // The scripted integer picks the clip and the scripted float the volume, so the outcome is
    // fixed: ricochet2 at 0.4.
    engine::Random::scriptInts({2});
    engine::Random::scriptFloats({0.4f});
    res->PlayRicochet();
    const auto& log = w().system<engine::AudioSystem>().plays();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.back().clip, "ricochet2");
    // A one-shot lets several ricochets overlap instead of cutting each other off.
    EXPECT_TRUE(log.back().oneShot);
    EXPECT_FLOAT_EQ(log.back().volume, 0.4f);
}

TEST_F(LevelSoundTest, WithSoundOffNothingPlaysButVoicesAreStillChosen) {
    GameR::bSound = false;
    res->PlayHit();
    res->footStep();
    res->PlayRicochet();
    res->ButtonClick();
    res->PlayGo();
    EXPECT_EQ(allPlays(), 0);
    // Choosing a voice does not depend on the sound switch, so a caller still gets a clip while
    // sound is off.
    EXPECT_TRUE(res->GetThanks());
    // A silent step does not advance the walk either; the first audible one will be step0.
    EXPECT_EQ(res->index, 0);
}

TEST_F(LevelSoundTest, AmbiencePlaysInPlayAndStopsOutsideIt) {
    engine::Object& o = w().createObject("Ambience");
    auto& ambience = o.addComponent<GameSoundManagerPlay>();
    GameR::gameState = GameState::GAMEPLAY;
    w().step(0.02f);
    // The second step is there to show that a running ambience is not started again: the total
    // below stays at 1.
    w().step(0.02f);
    ASSERT_TRUE(ambience.channel);
    EXPECT_TRUE(ambience.channel->isPlaying());
    // The sum is used because either wind clip may be picked.
    EXPECT_EQ(plays("wind0") + plays("wind1"), 1);
    GameR::gameState = GameState::PAUSE;
    w().step(0.02f);
    EXPECT_FALSE(ambience.channel->isPlaying());
}

TEST_F(LevelSoundTest, TheRadioTimerStartsWithTheFirstFrameOfPlay) {
    w().step(0.02f);
    // The timer must not run up before play begins, so a frame outside play leaves it at zero.
    EXPECT_EQ(res->PlayRadioTime, 0) << "not in play yet";
    GameR::gameState = GameState::GAMEPLAY;
    w().step(0.02f);
    EXPECT_GT(res->PlayRadioTime, 0);
    // The radio is a delayed call that is now waiting, not a sound already playing.
    EXPECT_TRUE(res->isInvoking("PlayRadio"));
}

TEST_F(LevelSoundTest, DestroyingTheRegistryLogsAndUnpublishesIt) {
    engine::LogCapture log;
    // Takes effect at once, so the log and the handle can be checked without a step.
    w().destroyImmediate(res->object());
    EXPECT_TRUE(log.contains("Sound Clip Destroy"));
    EXPECT_FALSE(GameSoundResPlayR::gameSoundResPlayR);
}

class MenuSoundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Registry and music manager share one object that is woken only when complete, so both
        // find the clips there.
        engine::Object& o = w().createObjectUnawake("Games");
        res = &o.addComponent<GameSoundResR>();
        // Long enough that the few 0.02 steps of a test never reach its end; a second play would
        // then be a real restart.
        res->menuSound = clip("music", 60);
        res->upgrading = clip("upgrading", 2);
        res->upgrade = clip("upgrade");
        music = &o.addComponent<GameSoundManager>();
        w().wake(o);
        // The first frame passes here, so tests begin with the music manager already running.
        w().step(0.02f);
    }
    int plays(const std::string& name) { return w().system<engine::AudioSystem>().playCount(name); }
    GameSoundResR* res = nullptr;
    GameSoundManager* music = nullptr;
};

TEST_F(MenuSoundTest, TheMenuMusicLoopsOutsidePlay) {
    EXPECT_EQ(GameSoundResR::gameSoundRes.get(), res);
    ASSERT_TRUE(music->channel);
    w().step(0.02f);
    EXPECT_TRUE(music->channel->isPlaying());
    EXPECT_TRUE(music->channel->loop);
    w().step(0.02f);
    EXPECT_EQ(plays("music"), 1) << "not restarted while it plays";
    // Entering play stops the music; the return to MENU below comes with the sound off, so the
    // silence there is due to the switch alone.
    GameR::gameState = GameState::GAMEPLAY;
    w().step(0.02f);
    EXPECT_FALSE(music->channel->isPlaying());
    GameR::gameState = GameState::MENU;
    GameR::bSound = false;
    w().step(0.02f);
    EXPECT_FALSE(music->channel->isPlaying());
}

TEST_F(MenuSoundTest, UpgradingWaitsForItsChannelAndUpgradeIsLogged) {
    res->PlayUpgrading();
    // Dropped because the first call still holds the channel, so only one play is counted.
    res->PlayUpgrading();
    EXPECT_EQ(plays("upgrading"), 1);
    // Opened just before the call, so the message it finds can only come from PlayUpgrade.
    engine::LogCapture log;
    res->PlayUpgrade();
    EXPECT_TRUE(log.contains("PlayUpgrade"));
    EXPECT_EQ(plays("upgrade"), 1);
    GameR::bSound = false;
    res->PlayUpgrade();
    // Still 1, the play from before the switch went off.
    EXPECT_EQ(plays("upgrade"), 1);
}

}  // namespace
