// The world's sound through a real SDL audio device: SDL's "disk" driver
// plays into a file at the pace of a sound card, so the test hears what a
// speaker would have been given, and what --audio-out kept of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixRecorder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "host/audio/AudioDevice.h"

namespace {

namespace fs = std::filesystem;

std::shared_ptr<engine::AudioClip> steadyTone() {
    auto s = std::make_shared<engine::ClipSamples>();
    s->rate = 22050;
    s->mono.assign(22050, 16384);  // half scale, one second
    return engine::AudioClip::withSamples("tone", s);
}

std::vector<float> nonZero(const std::vector<float>& v) {
    std::vector<float> out;
    for (float x : v)
        if (x != 0) out.push_back(x);
    return out;
}

class DeviceTest : public ::testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() / ("zk-host-audio-" + std::to_string(getpid()) + "-" +
                                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        fs::remove_all(dir);
    }
};

TEST_F(DeviceTest, TheDevicePlaysTheWorldsMixAndTheRecordingKeepsWhatItPlayed) {
    const fs::path raw = dir / "speaker.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    engine::World world;
    engine::MixRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(dir / "mix.wav", error)) << error;
    world.system<engine::AudioSystem>().recordTo(&recorder);
    auto device = host::AudioDevice::open(world, error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->driver(), "disk");

    auto& radio = world.createObject("Radio").addComponent<engine::AudioSource>();
    radio.loop = true;
    radio.clip = steadyTone();
    radio.play();
    // The device runs on its own clock: step the world until it has played a
    // tenth of a second, or give up after a long while.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code ec;
    while (std::chrono::steady_clock::now() < giveUp &&
           (!fs::exists(raw, ec) || fs::file_size(raw, ec) < 4410 * 2 * sizeof(float))) {
        world.step(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    device.reset();
    world.step(0.01f);  // the frame takes in what the device played last
    world.system<engine::AudioSystem>().recordTo(nullptr);
    ASSERT_TRUE(recorder.close(error)) << error;

    const std::string played = engine::Files::readFile(raw).value_or("");
    ASSERT_GE(played.size(), 4410 * 2 * sizeof(float)) << "the device played a tenth of a second";
    std::vector<float> speaker(played.size() / sizeof(float));
    std::memcpy(speaker.data(), played.data(), speaker.size() * sizeof(float));
    const auto heard = nonZero(speaker);
    ASSERT_FALSE(heard.empty()) << "the tone reached the speaker";
    EXPECT_NEAR(heard.back(), 0.5f * engine::Mixer::kHeadroom, 0.01f);

    auto kept = engine::AudioClip::fromWav("mix", engine::Files::readFile(dir / "mix.wav").value_or(""), error);
    ASSERT_TRUE(kept) << error;
    int sounding = 0;
    for (std::int16_t v : kept->samples()->mono)
        sounding += std::abs(v / 32767.0f - 0.5f * engine::Mixer::kHeadroom) < 0.01f;
    EXPECT_GE(sounding, static_cast<int>(heard.size() / 2) - 2048) << "the recording holds what the speaker got";
}

TEST_F(DeviceTest, WithoutADeviceTheGamePlaysOnSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::World world;
    engine::LogCapture log;
    EXPECT_FALSE(host::playWorldSound(world));
    EXPECT_TRUE(log.containsPart("plays on without sound")) << "one line says why";
    EXPECT_FALSE(world.system<engine::AudioSystem>().devicePulls()) << "the frame still mixes for a recording";
}

}  // namespace
