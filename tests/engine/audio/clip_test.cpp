// Clip files as the game reads them: WAV in each sample format, Ogg Vorbis
// through its decoder, descriptors that take their sound from a clip file,
// and every clip the content names sounding for the length its descriptor says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/io/Files.h"
#include "tests/engine/audio/OggFiles.h"

using namespace engine;

namespace {

std::string le(std::uint32_t v, int bytes) {
    // Lowest byte first, cut to the requested width, which is how the negative samples below get
    // their two's complement bytes.
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// Takes the format code as a parameter, so a test can declare integer PCM (1), float (3) or a
// format that is refused. Nothing checks that data matches the header.
std::string wavFile(std::uint16_t format, std::uint16_t channels, std::uint16_t bits, const std::string& data,
                    std::uint32_t rate = 8000) {
    // Whole bytes per frame, rounded down: 12-bit mono gives 1 and 4-bit mono gives 0. Both occur
    // only in files meant to be refused.
    const std::uint32_t align = channels * bits / 8u;
    const std::string fmt =
        le(format, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) + le(bits, 2);
    const std::string body =
        "WAVEfmt " + le(16, 4) + fmt + "data" + le(static_cast<std::uint32_t>(data.size()), 4) + data;
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

std::string floats(std::vector<float> v) {
    std::string s(v.size() * 4, '\0');
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::uint32_t u;
        // Copies the bit pattern, not the value, so that le() can write it in file order whatever
        // the byte order of the machine.
        std::memcpy(&u, &v[i], 4);
        s.replace(i * 4, 4, le(u, 4));
    }
    return s;
}

TEST(ClipDecoding, WaveSamplesOfEveryFormatReadAsTheSameSound) {
    // Two frames each: half scale up, then half scale down.
    struct Case {
        const char* what;
        std::string file;
    };
    // Half scale is a different number in each format. 8-bit samples are unsigned around 128, so
    // 192 and 64 stand for +64 and -64 of 128. The wider integers are signed: 0x10000 - 16384 is
    // -16384 in 16 bits, and 0x400000 is half of 0x800000 in 24. The stereo frames average to the
    // same values: (32767 + 1) / 2 = 16384, and two samples of -16384 stay there.
    const Case cases[] = {
        {"8-bit", wavFile(1, 1, 8, std::string{char(192), char(64)})},
        {"16-bit", wavFile(1, 1, 16, le(16384, 2) + le(0x10000 - 16384, 2))},
        {"24-bit", wavFile(1, 1, 24, le(0x400000, 3) + le(0x1000000 - 0x400000, 3))},
        {"32-bit", wavFile(1, 1, 32, le(0x40000000u, 4) + le(0xC0000000u, 4))},
        {"32-bit float", wavFile(3, 1, 32, floats({0.5f, -0.5f}))},
        {"stereo, mixed down",
         wavFile(1, 2, 16, le(32767, 2) + le(1, 2) + le(0x10000 - 16384, 2) + le(0x10000 - 16384, 2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = AudioClip::fromWav("Sounds/x", c.file, error);
        ASSERT_TRUE(clip && clip->samples()) << error;
        ASSERT_EQ(clip->samples()->mono.size(), 2u);
        EXPECT_EQ(clip->samples()->rate, 8000);
        // The margin of 2 allows for rounding when a format is scaled to 16 bits; for example, 0.5
        // * 32767 is 16383.5.
        EXPECT_NEAR(clip->samples()->mono[0], 16384, 2);
        EXPECT_NEAR(clip->samples()->mono[1], -16384, 2);
        EXPECT_FLOAT_EQ(clip->length, 2.0f / 8000);
    }
}

TEST(ClipDecoding, AFileThatDoesNotDecodeIsRefusedWithTheReason) {
    const std::string ogg = Files::readFile(Resources::folder() / "Sounds/Samples/go.ogg").value_or("");
    // A missing file reads as an empty string, which would turn the cut Ogg case into a test of
    // nothing.
    ASSERT_GT(ogg.size(), 1000u);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each file reaches a different refusal. The noise page opens with the Ogg signature, so it is
    // taken for Ogg and fails in decoding, and the 100 Hz file is ordinary 16-bit mono apart from
    // its rate.
    const Case cases[] = {
        {"cut Ogg", ogg.substr(0, 200), "not an Ogg Vorbis file that decodes"},
        {"Ogg page of noise", "OggS" + std::string(400, '\x5a'), "not an Ogg Vorbis file that decodes"},
        {"ADPCM WAVE", wavFile(2, 1, 4, std::string(8, '\0')), "WAVE format 2"},
        {"12-bit WAVE", wavFile(1, 1, 12, std::string(8, '\0')), "is not read"},
        {"WAVE at 100 Hz", wavFile(1, 1, 16, std::string(8, '\0'), 100), "sample rate of 100 Hz"},
        {"neither", "ID3\x03 an mp3", "not a clip"},
    };
    const ResourceKind* kind = ResourceKinds::forType(typeid(AudioClip));
    ASSERT_TRUE(kind);
    // The path is the same in each case and has no extension, so the loader can only choose a
    // format from the bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(kind->load("Sounds/x", c.bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Loading reads an Ogg Vorbis file's pages only; the whole decode comes at
// the first use, and a file that fails it then stays silent with one error.
TEST(ClipDecoding, AnOggFileIsTimedByItsPagesAndDecodedOnFirstUse) {
    const std::string go = oggfiles::go();
    ASSERT_GT(go.size(), 1000u);
    struct Case {
        const char* what;
        std::string bytes;
        float length;
        const char* fault;  // nullptr: it decodes
    };
    // Length comes from the last page even when the sound is broken: the spoilt setup still reads
    // 0.9 s, and the doubled position reads 1.8 s.
    const Case cases[] = {
        {"sound", go, 0.9f, nullptr},
        {"setup that does not decode", oggfiles::setupBroken(go), 0.9f, "not an Ogg Vorbis file that decodes"},
        {"last page longer than the sound", oggfiles::lengthDoubled(go), 1.8f, "not the 1.800 s its last page says"},
    };
    const ResourceKind* kind = ResourceKinds::forType(typeid(AudioClip));
    // The kind must also supply a check, since loading alone accepts the two broken files here.
    ASSERT_TRUE(kind && kind->check);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = std::dynamic_pointer_cast<AudioClip>(kind->load("Sounds/Samples/go", c.bytes, error));
        ASSERT_TRUE(clip) << error;
        EXPECT_NEAR(clip->length, c.length, 1e-4f);
        // Starts after loading, so the lines it holds come from decoding alone.
        LogCapture log;
        // The first request decodes. The second request and the check that follows must find the
        // result already settled, or the log would hold more than one error.
        const bool sounds = clip->samples() != nullptr;
        (void)clip->samples();
        // An empty string means the clip decoded; otherwise it holds the reason.
        const std::string fault = kind->check(*clip);
        if (!c.fault) {
            EXPECT_TRUE(sounds);
            EXPECT_EQ(fault, "");
            // 0.9 s * 22050 Hz = 19845 frames.
            EXPECT_EQ(clip->samples()->mono.size(), 19845u);
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        EXPECT_FALSE(sounds) << "silent";
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        ASSERT_EQ(log.lines().size(), 1u) << "one error, however often it is asked for";
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("Sounds/Samples/go"), std::string::npos) << log.lines()[0].text;
    }
}

TEST(ClipDecoding, ADescriptorTakesItsSoundFromTheFileItNames) {
    std::string error;
    auto go = AudioClip::fromJson("Sounds/go", R"({"length": 0.9, "samples": "Sounds/Samples/go"})", error);
    ASSERT_TRUE(go && go->samples()) << error;
    EXPECT_EQ(go->name, "go");
    EXPECT_EQ(go->samples()->rate, 22050);
    EXPECT_EQ(go->samples()->mono.size(), 19845u) << "0.9 s at 22050 Hz, to the frame";

    struct Case {
        const char* json;
        const char* reason;
    };
    // The descriptor is loaded as Sounds/go, so naming that path points it at itself. Another
    // descriptor is refused too, which keeps the chain to one step: descriptor, then clip file.
    // The first case names a good file but declares 0.5 s for a sound of 0.9 s.
    const Case cases[] = {
        {R"({"length": 0.5, "samples": "Sounds/Samples/go"})", "lasts 0.900 s, not the 0.500 s of \"length\""},
        {R"({"length": 0.9, "samples": "Sounds/Samples/nothing"})", "Sounds/Samples/nothing"},
        {R"({"length": 0.9, "samples": "Sounds/go"})", "names the descriptor itself"},
        {R"({"length": 0.9, "samples": "Sounds/nice1"})", "a descriptor is not a clip file"},
        {R"({"length": 0.9, "samples": "../go"})", "not a resource path"},
        {R"({"length": 0.9, "samples": 3})", "samples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_FALSE(AudioClip::fromJson("Sounds/go", c.json, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Every descriptor under Sounds/ is a clip a scene or template names: each
// must be heard, for the length the game times it by.
TEST(ClipContent, EveryClipSoundsForItsLength) {
    int clips = 0;
    // Does not descend into subfolders, so the files in Sounds/Samples are reached only through
    // the descriptors that name them.
    for (const auto& e : std::filesystem::directory_iterator(Resources::folder() / "Sounds")) {
        if (e.path().extension() != ".json") continue;
        const std::string path = "Sounds/" + e.path().stem().string();
        SCOPED_TRACE(path);
        std::string error;
        // tryLoad returns the general resource type, and the cast yields null for a failed load or
        // another type, so one assertion covers both.
        auto c = std::dynamic_pointer_cast<AudioClip>(Resources::tryLoad(path, typeid(AudioClip), error));
        ASSERT_TRUE(c) << error;
        ASSERT_TRUE(c->samples()) << "a silent descriptor";
        // Game timing follows the declared length, so the decoded sound may differ from it by no
        // more than the tolerance.
        EXPECT_NEAR(c->samples()->seconds(), c->length, AudioClip::kLengthTolerance);
        int loudest = 0;
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        for (std::int16_t v : c->samples()->mono) loudest = std::max(loudest, std::abs(static_cast<int>(v)));
        // 32768 / 20 is 1638 in whole numbers, and a ratio of 1 to 20 is about -26 dB.
        EXPECT_GT(loudest, 32768 / 20) << "heard: louder than -26 dB at its peak";
        ++clips;
    }
    // Without this, a folder with no descriptors would pass with nothing checked.
    EXPECT_GT(clips, 0);
}

}  // namespace
