/*
 * Checks playback as AudioSource and AudioSystem report it: what a source is doing, and the log of
 * plays the system keeps. Tests add a source through channel(), start it, move the world on in
 * 0.25 s steps and compare the playing time with clips made to 0.5 s and 1 s. Starting a sound
 * adds a log entry, while loops, pauses and resumes add none. The last part builds WAVE files byte
 * by byte and checks the length read from them, along with the reasons given for files that are
 * refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    // Declared first because the audio system and the player are references obtained from it.
    World world;
    AudioSystem& audio = world.system<AudioSystem>();
    Object& player = world.createObject("Player");
    std::shared_ptr<AudioClip> shot = AudioClip::make("m4shoot", 0.5f);
    std::shared_ptr<AudioClip> music = AudioClip::make("menuSound", 1.0f);

    // A channel as the game adds one: not looping, not playing on creation.
    AudioSource& channel(Object& o, std::shared_ptr<AudioClip> clip = nullptr, bool loop = false) {
        auto& s = o.addComponent<AudioSource>();
        // Turned off before the clip goes in, so a new channel logs nothing until a test plays it.
        // The exact log sizes checked below depend on that.
        s.playOnCreate = false;
        s.loop = loop;
        s.setClip(std::move(clip));
        return s;
    }
    void steps(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

TEST_F(AudioTest, RecordsEveryPlayWithTimeClipSourceAndVolume) {
    AudioSource& s = channel(player, music);
    s.volume = 0.8f;
    world.step(0.5f);  // game time 1/3: a long frame is clamped
    s.play();
    s.playOneShot(shot, 0.5f);
    s.playOneShot(shot);
    ASSERT_EQ(audio.plays().size(), 3u);
    const AudioPlay& first = audio.plays()[0];
    // Plays are stamped with game time, although playback itself runs on real time, as a later
    // test shows.
    EXPECT_DOUBLE_EQ(first.time, world.clock().time);
    EXPECT_EQ(first.clip, "menuSound");
    EXPECT_EQ(first.source, "Player");
    EXPECT_FALSE(first.oneShot);
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_TRUE(audio.plays()[1].oneShot);
    // A one-shot's scale multiplies the source's volume: 0.8 * 0.5 = 0.4. Left out, it counts as
    // 1, which gives the 0.8 of the third play.
    EXPECT_FLOAT_EQ(audio.plays()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio.plays()[2].volume, 0.8f);
    EXPECT_EQ(audio.playCount("m4shoot"), 2);
}

TEST_F(AudioTest, LoopsKeepPlayingAndOnceEnds) {
    AudioSource& looped = channel(player, music, true);
    Object& other = world.createObject("commonAudio");
    AudioSource& once = channel(other, music);
    looped.play();
    once.play();
    struct Row {
        float loopTime;
        bool oncePlaying;
    };
    // The clip lasts 1 s, so the fourth step is the boundary: the loop wraps to 0 and the single
    // play ends in that same step.
    std::vector<Row> expected = {{0.25f, true}, {0.5f, true}, {0.75f, true}, {0, false}, {0.25f, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        world.step(0.25f);
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_TRUE(looped.isPlaying());
        EXPECT_FLOAT_EQ(looped.time(), expected[i].loopTime);
        EXPECT_EQ(once.isPlaying(), expected[i].oncePlaying);
    }
    EXPECT_EQ(audio.plays().size(), 2u) << "a loop's wrap is not a new play";
}

TEST_F(AudioTest, OneShotsSoundOverTheMainClipUntilTheirEnd) {
    AudioSource& s = channel(player);
    s.playOneShot(shot);
    // The source has no main clip, so isPlaying() must count one-shots too. The shot lasts 0.5 s,
    // hence still playing after one step and over after two.
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.clipName(), "") << "a one-shot does not become the source's clip";
    steps(1);
    EXPECT_TRUE(s.isPlaying());
    steps(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, PauseHoldsResumeGoesOnStopRewinds) {
    AudioSource& s = channel(player, music);
    s.play();
    steps(1);
    s.pause();
    steps(2);
    EXPECT_FALSE(s.isPlaying());
    // The two paused steps add nothing: time holds at 0.25 s, and the step after resume() brings
    // it to 0.5 s.
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    s.resume();
    steps(1);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.5f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0);
}

TEST_F(AudioTest, SoundRunsOnRealTimeAtItsPitch) {
    AudioSource& s = channel(player, music);
    s.pitch = 0.5f;
    s.play();
    Time::setTimeScale(0);  // paused game: sound goes on
    steps(2);
    // Two steps are 0.5 s of real time, and at pitch 0.5 the clip advances by half of that.
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
}

TEST_F(AudioTest, PlayWithoutAClipDoesNothingAndPlayOnCreatePlaysWhenEnabled) {
    AudioSource& empty = channel(player);
    empty.play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_TRUE(audio.plays().empty());

    // Created unawake so that clip and loop are in place before waking, which is when
    // play-on-create starts the sound. That flag is left at its default here.
    Object& fx = world.createObjectUnawake("EffectSound");
    auto& s = fx.addComponent<AudioSource>();
    s.clip = music;
    s.loop = true;
    world.wake(fx);
    EXPECT_TRUE(s.isPlaying());
    fx.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    fx.setActive(true);
    // One play from waking and one from becoming active again. Deactivating stopped the source,
    // and reactivating counts as a new play.
    EXPECT_EQ(audio.playCount("menuSound"), 2);

    LogCapture log;
    s.setEnabled(false);
    s.play();
    s.playOneShot(shot);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(audio.plays().size(), 2u) << "a disabled source plays nothing";
    EXPECT_TRUE(log.containsPart("disabled or inactive"));
}

TEST_F(AudioTest, ClipAtAPointPlaysOnATemporaryObject) {
    AudioSource* s = AudioSource::playClipAtPoint(shot, {1, 2, 3}, 0.75f);
    ASSERT_TRUE(s);
    // A handle turns false once its object is destroyed. The raw pointer s cannot tell, so it must
    // not be used after the clip has ended.
    Handle<Object> temp(&s->object());
    EXPECT_EQ(temp->name(), "One shot audio");
    ASSERT_EQ(audio.plays().size(), 1u);
    EXPECT_EQ(audio.plays()[0].source, "One shot audio");
    EXPECT_EQ(audio.plays()[0].position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.75f);
    steps(1);
    EXPECT_TRUE(temp);
    steps(1);  // the 0.5 s clip is over
    EXPECT_FALSE(temp);
    EXPECT_EQ(AudioSource::playClipAtPoint(nullptr, {}), nullptr);
}

TEST_F(AudioTest, TheLogStaysBoundedAndTheCountsKeepEveryPlay) {
    AudioSource& s = channel(player, shot);
    // Five plays past the capacity: the log stops growing at its limit, while the counts are kept
    // apart from it and still reach the full number.
    const std::size_t n = AudioSystem::kLogCapacity + 5;
    for (std::size_t i = 0; i < n; ++i) s.play();
    EXPECT_EQ(audio.plays().size(), AudioSystem::kLogCapacity);
    EXPECT_EQ(audio.playCount(s.clip->name), static_cast<int>(n));
    EXPECT_EQ(audio.playTotal(), n);
    audio.clearPlays();
    // Clearing resets the counts and the total as well as the log.
    EXPECT_EQ(audio.playCount(s.clip->name), 0);
    EXPECT_EQ(audio.playTotal(), 0u);
}

// ---- Clip files ---------------------------------------------------------------------

std::string le(std::uint32_t v, int bytes) {
    // Writes the lowest byte first, the order RIFF files use: le(16, 4) gives 10 00 00 00 in hex.
    // Bits above the requested bytes are dropped.
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// A PCM WAVE file of `frames` frames with an extra chunk before the data.
std::string wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint32_t frames) {
    // Bytes per frame across the channels: 2 channels of 16 bits make 4.
    std::uint32_t align = channels * bits / 8;
    std::string fmt = le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) + le(bits, 2);
    // The fields of fmt add up to the 16 bytes declared for it. The LIST chunk has an odd size of
    // 3, so RIFF requires a padding byte that its size does not count; a reader that skips just 3
    // bytes would miss the data chunk.
    std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "LIST" + le(3, 4) + "abc" +
                       std::string(1, '\0') + "data" + le(frames * align, 4) + std::string(frames * align, '\0');
    // The RIFF size covers what follows the first 8 bytes, which is exactly the body.
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

TEST(AudioClipFile, ReadsLengthFromJsonOrAWaveHeader) {
    std::string error;
    auto j = AudioClip::fromJson("Sounds/shot", R"({"length": 1.5})", error);
    ASSERT_TRUE(j) << error;
    EXPECT_EQ(j->name, "shot");
    EXPECT_FLOAT_EQ(j->length, 1.5f);

    const ResourceKind* kind = ResourceKinds::forType(typeid(AudioClip));
    ASSERT_TRUE(kind);
    // Goes through the registered loader, which must recognise a WAVE file from its bytes. 11025
    // frames at 22050 Hz last 0.5 s, and the clip takes its name from the last part of the path.
    auto w = std::dynamic_pointer_cast<AudioClip>(kind->load("Sounds/step", wav(22050, 2, 16, 11025), error));
    ASSERT_TRUE(w) << error;
    EXPECT_EQ(w->name, "step");
    EXPECT_FLOAT_EQ(w->length, 0.5f);
}

TEST(AudioClipFile, RefusesBadFiles) {
    std::string good = wav(8000, 1, 8, 100);
    // Cut just before the data chunk, so the format is still readable and the missing data is the
    // sole reason to refuse.
    std::string noData = good.substr(0, good.find("data"));
    struct Case {
        std::string bytes;
        bool wavFile;
        const char* reason;
    };
    // The flag picks the parser: the first three cases go to fromJson, the rest to fromWav. The
    // last puts its data chunk where the format should already have been read.
    std::vector<Case> cases = {
        {"{}", false, "length"},
        {R"({"length": "long"})", false, "length"},
        {R"({"length": 1, "name": 3})", false, "name"},
        {"RIFF", true, "not a RIFF WAVE"},
        {noData, true, "without a format and data chunk"},
        {"RIFF" + le(20, 4) + "WAVEdata" + le(4, 4) + "abcd", true, "before a usable format"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = c.wavFile ? AudioClip::fromWav("x", c.bytes, error) : AudioClip::fromJson("x", c.bytes, error);
        EXPECT_FALSE(clip);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
