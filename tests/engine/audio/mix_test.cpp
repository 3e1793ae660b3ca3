// What the mixer makes of the sources: the samples of a clip as recorded, at
// their pitch, looped or ended, held while paused, silent with the sound
// switch off, faded and panned when placed, and what a device played kept for
// the recording; and the WAV file the mix is written to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixRecorder.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "tests/engine/audio/OggFiles.h"

using namespace engine;

namespace {

// At 44100 frames a second this step is a whole number of output frames, so frame counts in the
// tests add up exactly: 20 steps give 8820.
constexpr float kFrame = 0.01f;  // 441 output frames

// A clip at the mixer's own rate whose every sample is `level`, or a ramp
// 0, 1, 2 ... (in 1/32768) to tell the direction it plays in.
std::shared_ptr<AudioClip> clip(const std::string& name, int frames, float level, bool ramp = false) {
    // A ramp stores its index straight into 16 bits, so it must stay within 32768 frames to keep
    // rising. A level of 0.5 becomes lround(16383.5) = 16384.
    auto s = std::make_shared<ClipSamples>();
    s->rate = Mixer::kRate;
    s->mono.resize(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s->mono[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(ramp ? i : std::lround(level * 32767));
    return AudioClip::withSamples(name, s);
}

// A world whose mix is recorded from its first moment.
struct Studio {
    std::filesystem::path file;
    World world;
    // This reference points into `world`, so `world` has to be declared, and so built, before it.
    AudioSystem& audio = world.system<AudioSystem>();
    MixRecorder recorder;
    explicit Studio(std::filesystem::path f) : file(std::move(f)) {
        std::string error;
        EXPECT_TRUE(recorder.open(file, error)) << error;
        audio.recordTo(&recorder);
    }
    // Members are destroyed in reverse order, the recorder before the world. Unhooking it first
    // keeps the audio system from holding a pointer to a recorder that is gone.
    ~Studio() { audio.recordTo(nullptr); }
};

class MixTest : public ::testing::Test {
protected:
    // The process id and test name keep tests that run at the same time, in separate processes,
    // out of each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("zk-mix-" + std::to_string(getpid()) + "-" +
                                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::optional<Studio> studio;

    void SetUp() override {
        std::filesystem::create_directories(dir);
        fresh();
    }
    void TearDown() override {
        // The studio goes first so that its recorder is done with mix.wav before the folder is
        // removed.
        studio.reset();
        std::filesystem::remove_all(dir);
    }
    // Starts over with a new world and a new recording under the same file name. References
    // obtained earlier from source(), world() or audio() dangle after this call.
    void fresh() {
        studio.reset();
        studio.emplace(dir / "mix.wav");
    }
    World& world() { return studio->world; }
    AudioSystem& audio() { return studio->audio; }

    // The world owns the new object, and the returned reference lasts as long as that object. With
    // playOnCreate off, sound starts at the frame where the test calls play(). The clip may be
    // null when only the gains are wanted.
    AudioSource& source(const std::string& name, std::shared_ptr<AudioClip> c, Vec3 at = {0, 0, 0}) {
        Object& o = world().createObject(name);
        o.transform().setPosition(at);
        auto& s = o.addComponent<AudioSource>();
        s.playOnCreate = false;
        s.setClip(std::move(c));
        return s;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world().step(kFrame);
    }
    // The mix the recorder got, read back as the game reads a WAV file (mono: the mean of both sides).
    std::vector<float> heard() {
        // The recorder is detached before it is closed, so no later step can write to a finished
        // file. This ends the recording: a test that wants another mix must call fresh() first.
        audio().recordTo(nullptr);
        std::string error;
        EXPECT_TRUE(studio->recorder.close(error)) << error;
        auto bytes = Files::readFile(studio->file);
        EXPECT_TRUE(bytes);
        // A file that could not be read goes on as empty bytes, and a clip that does not parse
        // leaves the result empty. Callers therefore assert the size before they index into it.
        auto c = AudioClip::fromWav("mix", bytes.value_or(""), error);
        EXPECT_TRUE(c) << error;
        std::vector<float> out;
        if (c)
            for (std::int16_t v : c->samples()->mono) out.push_back(static_cast<float>(v) / 32767.0f);
        return out;
    }
    // The range is half open and cut to the length of the mix. An empty range yields 0, so a check
    // for silence beyond the end passes by itself, which is why the tests check the length first.
    static float peak(const std::vector<float>& m, std::size_t from, std::size_t to) {
        float p = 0;
        for (std::size_t i = from; i < std::min(to, m.size()); ++i) p = std::max(p, std::abs(m[i]));
        return p;
    }
};

// 4410 clip frames last ten of the twenty steps, so the second half of the 8820 recorded frames
// must be silent. Expected levels carry kHeadroom because the mixer scales a lone voice by it too.
TEST_F(MixTest, AClipSoundsAsRecordedForItsLengthThenFallsSilent) {
    source("Radio", clip("tone", 4410, 0.5f)).play();  // 0.1 s
    steps(20);
    const auto m = heard();
    ASSERT_EQ(m.size(), 8820u) << "0.2 s of world time, 0.2 s of sound";
    EXPECT_NEAR(m[100], 0.5f * Mixer::kHeadroom, 1e-3f);
    EXPECT_NEAR(m[4400], 0.5f * Mixer::kHeadroom, 1e-3f);
    // Starting at 4412 leaves two frames of slack where the clip ends.
    EXPECT_EQ(peak(m, 4412, m.size()), 0.0f) << "the clip is over";
}

TEST_F(MixTest, PitchLoopPauseAndTheSwitch) {
    struct Case {
        const char* what;
        float pitch;
        bool loop;
        bool pause;
        bool switchOff;
        std::size_t soundsUntil;  // output frames the clip is heard for, of 8820
    };
    // The expected length is the clip's 4410 frames divided by the pitch: 2205 at pitch 2, and
    // 8820 at pitch 0.5, which just fills the recording. The pause comes after five steps of 441
    // frames, again 2205.
    const Case cases[] = {
        {"as recorded", 1, false, false, false, 4410},
        {"twice as fast", 2, false, false, false, 2205},
        {"half as fast", 0.5f, false, false, false, 8820},
        {"looped", 1, true, false, false, 8820},
        {"paused after 0.05 s", 1, false, true, false, 2205},
        {"pitch 0 stands still, silent", 0, false, false, false, 0},
        {"switch off", 1, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool on = !c.switchOff;
        // The audio system is handed the address of a local, so fresh() at the end of the pass
        // replaces that system while `on` still exists.
        audio().followSwitch(&on);
        AudioSource& s = source("Radio", clip("tone", 4410, 0.5f));
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.play();
        for (int i = 0; i < 20; ++i) {
            world().step(kFrame);
            // Index 4 is the fifth step, so 0.05 s have been mixed when the pause takes hold.
            if (c.pause && i == 4) s.pause();
        }
        const auto m = heard();
        ASSERT_EQ(m.size(), 8820u);
        // The guard also protects the arithmetic: soundsUntil is unsigned, and 0 - 20 would wrap
        // to a huge index.
        if (c.soundsUntil > 0) {
            EXPECT_GT(peak(m, c.soundsUntil - 20, c.soundsUntil - 1), 0.3f);
        }
        // For the cases that sound through to 8820 this range is empty and the check holds
        // trivially; the check above is the one that tests them.
        EXPECT_EQ(peak(m, c.soundsUntil + 2, m.size()), 0.0f);
        // heard() has closed this recorder, so the next case needs a new studio.
        fresh();
    }
}

TEST_F(MixTest, BackwardsPlaysTheClipFromItsEnd) {
    // The level of 0 is unused here, since a ramp takes its samples from the index.
    AudioSource& s = source("Tape", clip("ramp", 4410, 0, true));
    // The pitch is set before play(), so that playback can begin at the last sample rather than
    // the first.
    s.pitch = -1;
    s.play();
    steps(1);
    const auto m = heard();
    ASSERT_GE(m.size(), 441u);
    EXPECT_GT(m[0], m[400]) << "the ramp runs down";
    // The last ramp sample is 4409. Neighbours differ by 1/32768, about 3e-5, so the tolerance
    // accepts a start a few samples off but not one at the wrong end.
    EXPECT_NEAR(m[0], 4409.0f / 32768 * Mixer::kHeadroom, 2e-4f);
}

TEST_F(MixTest, APlacedSoundFadesWithDistanceAndComesFromItsSide) {
    Object& cam = world().createObject("Main Camera");
    cam.addComponent<Camera>().main = true;
    // Read after the main camera has been made. The cases treat the listener as standing at the
    // origin and facing along +z, so the positions double as distances.
    const Listener ear = AudioSystem::listener();
    struct Case {
        const char* what;
        Vec3 at;
        float blend;
        RollOff roll;
        float left, right;
    };
    const float w = AudioSystem::kPanWidth;
    // The numbers follow from a minDistance of 1 and a maxDistance of 500. Logarithmic gain is 1 /
    // distance, so 4 m gives 0.25 and anything past 500 m stays at 1/500. Linear gain at 250.5 is
    // (500 - 250.5) / 499 = 0.5. Half blend lies midway between flat and placed: (1 + 0.25) / 2 =
    // 0.625. A sound fully to one side loses kPanWidth on the other.
    const Case cases[] = {
        {"flat: alike everywhere", {300, 0, 0}, 0, RollOff::Logarithmic, 1, 1},
        {"placed within minDistance", {0, 0, 1}, 1, RollOff::Logarithmic, 1, 1},
        {"placed 4 m ahead, logarithmic", {0, 0, 4}, 1, RollOff::Logarithmic, 0.25f, 0.25f},
        {"logarithmic holds past maxDistance", {0, 0, 900}, 1, RollOff::Logarithmic, 1 / 500.0f, 1 / 500.0f},
        {"linear, half way", {0, 0, 250.5f}, 1, RollOff::Linear, 0.5f, 0.5f},
        {"linear, past maxDistance", {0, 0, 600}, 1, RollOff::Linear, 0, 0},
        {"to the right", {1, 0, 0}, 1, RollOff::Logarithmic, 1 - w, 1},
        {"to the left", {-1, 0, 0}, 1, RollOff::Logarithmic, 1, 1 - w},
        {"half placed, 4 m ahead", {0, 0, 4}, 0.5f, RollOff::Logarithmic, 0.625f, 0.625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& s = source("Shot", nullptr, c.at);
        s.spatialBlend = c.blend;
        s.rollOff = c.roll;
        // No gain is negative, so -1 shows up if gains() leaves an output unwritten, even where
        // the expected gain is 0.
        float l = -1, r = -1;
        AudioSystem::gains(s, 1, ear, l, r);
        EXPECT_NEAR(l, c.left, 1e-4f);
        EXPECT_NEAR(r, c.right, 1e-4f);
        world().destroyImmediate(s.object());
    }
    // In the mix: the same clip at a point near and far.
    AudioSource* nearShot = AudioSource::playClipAtPoint(clip("bang", 4410, 0.5f), {0, 0, 2});
    ASSERT_TRUE(nearShot);
    // The near shot has frames 0 to 440 to itself, and the far one joins at 441. Sample 200 is
    // thus the near one alone and sample 1000, in the third step, is both. Their gains are 1/2 and
    // 1/20. Both lie straight ahead, so averaging the two sides changes nothing.
    steps(1);
    AudioSource::playClipAtPoint(clip("bang", 4410, 0.5f), {0, 0, 20});
    steps(1);
    steps(1);
    const auto m = heard();
    ASSERT_GE(m.size(), 1323u);
    const float both = m[1000], nearOnly = m[200];
    EXPECT_NEAR(nearOnly, 0.5f * 0.5f * Mixer::kHeadroom, 2e-3f);
    EXPECT_NEAR(both - nearOnly, 0.5f * 0.05f * Mixer::kHeadroom, 2e-3f) << "the far one is a tenth as loud";
}

// An Ogg Vorbis clip is decoded when first played; one that does not decode
// then is logged once and plays as silence beside the clips that do.
TEST_F(MixTest, AnOggClipThatDoesNotDecodeAtItsFirstPlayIsSilent) {
    const ResourceKind* kind = ResourceKinds::forType(typeid(AudioClip));
    ASSERT_TRUE(kind);
    std::string error;
    auto go = std::dynamic_pointer_cast<AudioClip>(kind->load("Sounds/go", oggfiles::go(), error));
    auto broken =
        std::dynamic_pointer_cast<AudioClip>(kind->load("Sounds/broken", oggfiles::setupBroken(oggfiles::go()), error));
    // The broken clip has to load without complaint, or its failure at first play could not be
    // tested.
    ASSERT_TRUE(go && broken) << error;
    LogCapture log;
    // The broken clip plays alone for ten steps, frames 0 to 4409, so sound there could come from
    // nothing else. Playing it again on a second source checks that the failure is not logged
    // twice.
    source("Radio", broken).play();
    steps(10);
    source("Speaker", go).play();
    source("Radio 2", broken).play();
    steps(10);
    const auto m = heard();
    ASSERT_EQ(m.size(), 8820u);
    EXPECT_EQ(peak(m, 0, 4410), 0.0f) << "the broken clip is silent";
    EXPECT_GT(peak(m, 4410, m.size()), 0.05f) << "go.ogg is heard from its play on";
    int errors = 0;
    for (const auto& l : log.lines())
        errors += l.level == LogLevel::Error && l.text.find("Sounds/broken") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST_F(MixTest, ManyVoicesStayWithinFullScale) {
    auto loud = clip("bang", 44100, 1.0f);
    // Eight sources more than the mixer has voices, all at full level, so the plain sum would be
    // far above full scale.
    for (int i = 0; i < Mixer::kMaxVoices + 8; ++i) source("Gun" + std::to_string(i), loud).play();
    steps(1);
    EXPECT_EQ(audio().mixer()->sounding(), Mixer::kMaxVoices) << "voices past the mixer's are not heard";
    const auto m = heard();
    ASSERT_FALSE(m.empty());
    EXPECT_LE(peak(m, 0, m.size()), 1.0f);
    // The sum must be held close to full scale, not merely somewhere below it.
    EXPECT_GT(m[100], 0.99f);
}

TEST_F(MixTest, WithADeviceTheRecordingKeepsWhatItPlayed) {
    audio().setDevicePulls(true);
    source("Radio", clip("tone", 44100, 0.5f)).play();
    steps(1);
    // The device's callback, as it would come on its own thread: two blocks of 300 frames.
    std::vector<float> block(600);
    audio().mixer()->mix(block.data(), 300);
    audio().mixer()->mix(block.data(), 300);
    steps(1);
    audio().setDevicePulls(false);
    const auto m = heard();
    // Two blocks of 300 frames. Had the two steps mixed as well, they would have added 441 frames
    // each.
    ASSERT_EQ(m.size(), 600u) << "the frame mixed nothing itself while the device pulled";
    EXPECT_NEAR(m[599], 0.5f * Mixer::kHeadroom, 1e-3f);
}

// A wall-clock frame that covers a long pause (a stopped process, a clock
// jump): the recording keeps the world's time, but the frame mixes no more
// than a second of it and the rest is silence, not a mix of the whole pause.
TEST_F(MixTest, ALongFrameMixesASecondAndKeepsTheRestSilent) {
    auto& hum = source("Fridge", clip("hum", 441, 0.5f));
    hum.loop = true;
    hum.play();
    steps(1);
    world().step(120.0f);
    const auto m = heard();
    // One normal step gives 441 frames and the long one 120 * 44100 = 5292000, so 5292441 in all.
    // Sound is expected up to frame 441 + 44100 and silence after it.
    ASSERT_EQ(m.size(), static_cast<std::size_t>(std::llround(120.01 * Mixer::kRate)));
    EXPECT_NEAR(m[441 + Mixer::kRate - 10], 0.5f * Mixer::kHeadroom, 1e-3f) << "the frame's first second sounds";
    EXPECT_EQ(peak(m, 441 + Mixer::kRate + 1, m.size()), 0.0f) << "the rest of the pause is silent";
}

TEST(MixRecorderFile, WritesAWholeFileOrNone) {
    const auto dir = std::filesystem::temp_directory_path() / ("zk-mix-recorder-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would spoil the checks for missing
    // files.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    MixRecorder r;
    std::string error;
    ASSERT_TRUE(r.open(dir / "out.wav", error)) << error;
    // Two stereo frames. The first averages 0.5 and -0.5 to 0. The second is held to 1 and -1 and
    // also averages to 0; without the limit it would come out at -0.25.
    const std::vector<float> frames = {0.5f, -0.5f, 1.5f, -2.0f};
    r.write(frames.data(), 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav")) << "nothing under the name until it is whole";
    ASSERT_TRUE(r.close(error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav.part"));
    auto c = AudioClip::fromWav("out", Files::readFile(dir / "out.wav").value_or(""), error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->samples()->rate, Mixer::kRate);
    ASSERT_EQ(c->samples()->mono.size(), 2u);
    EXPECT_EQ(c->samples()->mono[0], 0) << "left and right cancel";
    EXPECT_EQ(c->samples()->mono[1], 0) << "out-of-range samples are held to full scale";

    MixRecorder bad;
    // The recorder does not create missing folders: open() returns false and puts the reason in
    // `error`.
    EXPECT_FALSE(bad.open(dir / "no-such-folder" / "out.wav", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
