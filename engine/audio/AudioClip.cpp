/*
 * Turns clip files into mono 16-bit samples, or into a bare length when a JSON descriptor names no
 * sound. The loader picks the format from the first bytes. WAVE data is decoded on load; for Ogg
 * Vorbis only the page headers are read then, and the bytes wait in a shared Encoded until samples
 * or decodeAll first asks for them. Since the clip's length is already published by that time,
 * decoding must agree with what the pages said. Both formats pass through checkShape and downmix,
 * so limits and rounding are the same for either.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/data/JsonReader.h"
#include "engine/data/Resources.h"

// Declared by hand for the stb_vorbis decoder. It returns the frame count, or a negative value on
// failure, and allocates the interleaved output with malloc, so the caller has to free it.
extern "C" int stb_vorbis_decode_memory(const unsigned char* mem, int len, int* channels, int* sample_rate,
                                        short** output);

namespace engine {

namespace {

constexpr int kMinRate = 1000, kMaxRate = 192000;
constexpr int kMaxChannels = 8;

// Goes through unsigned char because plain char may be signed and would smear its top bit over the
// higher bytes. The bytes 44 AC 00 00 give 0xAC44, or 44100. There is no bounds check here: the
// caller makes sure that four bytes from the offset lie inside the file.
std::uint32_t le32(const std::string& b, std::size_t at) {
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}
std::uint16_t le16(const std::string& b, std::size_t at) {
    auto u = [&](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at + i])); };
    return static_cast<std::uint16_t>(u(0) | u(1) << 8);
}

// lround of the scaled sample, without the library call: at this size
// x - trunc(x) is exact, so halves round away from zero as lround does.
std::int16_t toSample(float v) {
    // Scaling by 32767 keeps the range symmetric, so -32768 is never produced. NaN passes through
    // clamp and is caught next, before the cast to int, which would be undefined for it.
    const float x = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    if (!(x == x)) return 0;
    int i = static_cast<int>(x);
    const float frac = x - static_cast<float>(i);
    // For an input of 0.5 the scaled value is 16383.5 and truncates to 16383; the remainder of 0.5
    // lifts it to 16384.
    if (frac >= 0.5f) ++i;
    else if (frac <= -0.5f) --i;
    return static_cast<std::int16_t>(i);
}

// The mean of each frame's channels; `read(frame, channel)` gives a sample in -1..1.
template <class Read>
std::shared_ptr<ClipSamples> downmix(int rate, std::size_t frames, int channels, Read read) {
    auto s = std::make_shared<ClipSamples>();
    s->rate = rate;
    s->mono.resize(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += read(f, c);
        s->mono[f] = toSample(sum / static_cast<float>(channels));
    }
    return s;
}

// Rate, channel count and length a game clip can have; "" when they do.
std::string checkShape(long rate, long channels, double seconds) {
    // The rate is tested first, so a caller may divide by a zero rate in floating point and pass
    // the result: the function returns before the seconds are looked at.
    if (rate < kMinRate || rate > kMaxRate)
        return "a sample rate of " + std::to_string(rate) + " Hz (" + std::to_string(kMinRate) + " to " +
               std::to_string(kMaxRate) + " are read)";
    if (channels < 1 || channels > kMaxChannels) return std::to_string(channels) + " channels (1 to 8 are read)";
    if (seconds > AudioClip::kMaxSeconds)
        return "longer than " + std::to_string(static_cast<int>(AudioClip::kMaxSeconds)) + " seconds";
    return {};
}

// One PCM or float sample of `bits` at `p`, in -1..1.
float wavSample(const unsigned char* p, int bits, bool isFloat) {
    switch (bits) {
        // 8-bit WAVE samples are unsigned with silence at 128: 0 gives -1 and 255 about 0.992.
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / 32768.0f;
        case 24: {
            std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
            // Bit 23 is the sign of a 24-bit sample. FF FF FF reads as 16777215 and becomes -1
            // after subtracting 16777216.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: {
            std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                              static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
            if (!isFloat) return static_cast<float>(static_cast<std::int32_t>(u)) / 2147483648.0f;
            float f;
            std::memcpy(&f, &u, 4);
            return std::isfinite(f) ? f : 0.0f;
        }
    }
}

std::uint64_t le64(const std::string& b, std::size_t at) {
    return static_cast<std::uint64_t>(le32(b, at)) | static_cast<std::uint64_t>(le32(b, at + 4)) << 32;
}

constexpr const char* kOggDoesNotDecode = "not an Ogg Vorbis file that decodes";

// What an Ogg Vorbis file's pages say without decoding it: channels and rate
// from the identification header on the first page, the length from the
// granule position of the last page (the stream's last sample). Every page
// must be whole; "" when the pages are sound.
struct OggShape {
    int channels = 0;
    long rate = 0;
    std::uint64_t frames = 0;
};
std::string readOggPages(const std::string& b, OggShape& shape) {
    // Ogg marks a page on which no packet ends with a granule position of all ones. If the last
    // page read carries it, the length is unknown and comes out as 0 frames, which fromOgg
    // refuses.
    constexpr std::uint64_t kNoGranule = ~static_cast<std::uint64_t>(0);
    std::size_t at = 0;
    bool first = true;
    std::uint64_t granule = kNoGranule;
    while (at < b.size()) {
        // Remaining sizes are compared by subtraction, with each check making the next one valid:
        // 27 header bytes must be there before the segment count is read, and the segment table
        // before its entries are summed. Nothing wraps, because the position never passes the end.
        if (b.size() - at < 27 || b.compare(at, 4, "OggS") != 0 || b[at + 4] != 0) return kOggDoesNotDecode;
        const std::size_t segments = static_cast<unsigned char>(b[at + 26]);
        if (b.size() - at - 27 < segments) return kOggDoesNotDecode;
        std::size_t length = 0;
        // The body's size is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
        for (std::size_t i = 0; i < segments; ++i) length += static_cast<unsigned char>(b[at + 27 + i]);
        const std::size_t body = at + 27 + segments;
        if (b.size() - body < length) return kOggDoesNotDecode;
        if (first) {
            // The identification packet: 1, "vorbis", version 0, channels, rate.
            if (length < 30 || b[body] != 1 || b.compare(body + 1, 6, "vorbis") != 0 || le32(b, body + 7) != 0)
                return kOggDoesNotDecode;
            shape.channels = static_cast<unsigned char>(b[body + 11]);
            shape.rate = static_cast<long>(le32(b, body + 12));
            first = false;
        }
        granule = le64(b, at + 6);
        const bool last = (static_cast<unsigned char>(b[at + 5]) & 4u) != 0;
        at = body + length;
        // The end-of-stream flag stops the walk, and anything after that page is ignored. A file
        // that simply ends on a page boundary without the flag is accepted too.
        if (last) break;
    }
    if (first) return kOggDoesNotDecode;
    shape.frames = granule == kNoGranule ? 0 : granule;
    return {};
}

// Set while a descriptor loads the clip file it names: a descriptor met then
// is refused, so two that name each other cannot recurse without end.
bool g_loadingSamples = false;

std::string seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(s));
    return buf;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::make(std::string name, float lengthSeconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = std::isfinite(lengthSeconds) ? std::max(0.0f, lengthSeconds) : 0.0f;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::withSamples(std::string name, std::shared_ptr<const ClipSamples> samples) {
    // The length is taken from the samples before they are moved on the next line; null samples
    // give a silent clip of length 0.
    auto c = make(std::move(name), samples ? samples->seconds() : 0.0f);
    c->samples_ = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::fromJson(const std::string& path, const std::string& text, std::string& error) {
    return JsonReader::orError(error, [&]() -> std::shared_ptr<AudioClip> {
        JsonReader::Json doc = JsonReader::parse(text);
        JsonReader file(doc, "");
        std::string name = assetName(path);
        file.string("name", name);
        auto c = make(std::move(name), file.number("length", JsonReader::Limit::Positive));
        c->path = path;
        std::string samplesPath;
        if (!file.string("samples", samplesPath)) return c;
        if (samplesPath == path) file.fail("samples", "names the descriptor itself");
        if (g_loadingSamples) file.fail("samples", "a descriptor is not a clip file (WAV or Ogg Vorbis)");
        std::string why;
        // Every way out of tryLoad has to clear the flag, hence the catch: left set, it would make
        // every later descriptor with samples fail.
        g_loadingSamples = true;
        std::shared_ptr<AudioClip> sound;
        try {
            sound = std::dynamic_pointer_cast<AudioClip>(Resources::tryLoad(samplesPath, typeid(AudioClip), why));
        } catch (...) {
            g_loadingSamples = false;
            throw;
        }
        g_loadingSamples = false;
        // An Ogg clip arrives with encoded_ set and no samples yet, so either one counts as sound.
        // The lines after this use the pointer unchecked and depend on fail not returning.
        if (!sound || (!sound->samples_ && !sound->encoded_))
            file.fail("samples", sound ? samplesPath + " holds no samples" : why);
        const float have = sound->length;
        if (std::abs(have - c->length) > kLengthTolerance)
            file.fail("samples", samplesPath + " lasts " + seconds(have) + " s, not the " + seconds(c->length) +
                                     " s of \"length\"");
        // Sharing encoded_ means the descriptor and the clip file decode once between them:
        // whichever is asked first does the work, and the other picks up the result.
        c->samples_ = sound->samples_;
        c->encoded_ = sound->encoded_;
        return c;
    });
}

// Walks the RIFF chunks for "fmt " and "data"; every offset is checked
// against the file's size, so a cut or hostile header is refused.
std::shared_ptr<AudioClip> AudioClip::fromWav(const std::string& path, const std::string& b, std::string& error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return nullptr;
    }
    std::uint32_t rate = 0, blockAlign = 0;
    std::uint16_t channels = 0, format = 0, bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::uint32_t size = le32(b, at + 4);
        std::size_t body = at + 8;
        if (b.compare(at, 4, "fmt ") == 0) {
            if (size < 16 || body + 16 > b.size()) break;
            format = le16(b, body);
            channels = le16(b, body + 2);
            rate = le32(b, body + 4);
            blockAlign = le16(b, body + 12);
            bits = le16(b, body + 14);
            // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && size >= 26 && body + 26 <= b.size()) format = le16(b, body + 24);
            haveFormat = true;
        } else if (b.compare(at, 4, "data") == 0) {
            // The format must come before the data, since samples can't be read without its rate,
            // channels and width; chunks after the data are never reached.
            if (!haveFormat || rate == 0 || channels == 0) {
                error = "WAVE data before a usable format chunk";
                return nullptr;
            }
            const bool isFloat = format == 3;
            if ((format != 1 && !isFloat) || (isFloat && bits != 32) ||
                (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                error = "WAVE format " + std::to_string(format) + " with " + std::to_string(bits) +
                        "-bit samples is not read (PCM of 8, 16, 24 or 32 bits, or 32-bit float)";
                return nullptr;
            }
            const std::uint32_t frameBytes = channels * (bits / 8u);
            // A block may be wider than its samples need, never narrower. Stereo at 24 bits takes
            // 6 bytes, so with a block size of 8 the last 2 bytes of each block are skipped. The
            // check also rules out a zero divisor below.
            if (blockAlign < frameBytes) {
                error = "WAVE block size " + std::to_string(blockAlign) + " is smaller than a frame";
                return nullptr;
            }
            // A streaming writer may leave the size open; the file's end bounds it.
            std::uint64_t bytes = std::min<std::uint64_t>(size, b.size() - body);
            // A partial frame at the end is dropped: 1003 bytes in blocks of 4 give 250 frames.
            std::size_t frames = static_cast<std::size_t>(bytes / blockAlign);
            if (std::string bad = checkShape(rate, channels, static_cast<double>(frames) / rate); !bad.empty()) {
                error = "WAVE file with " + bad;
                return nullptr;
            }
            const auto* data = reinterpret_cast<const unsigned char*>(b.data()) + body;
            auto samples = downmix(static_cast<int>(rate), frames, channels, [&](std::size_t f, int ch) {
                return wavSample(data + f * blockAlign + static_cast<std::size_t>(ch) * (bits / 8u), bits, isFloat);
            });
            auto c = withSamples(assetName(path), std::move(samples));
            c->path = path;
            return c;
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    error = "WAVE file without a format and data chunk";
    return nullptr;
}

// The undecoded half of an Ogg clip, held by shared pointer so that a descriptor can use the same
// one as its clip file. After decoding it has either samples or an error, never both.
struct AudioClip::Encoded {
    std::string path;
    std::string bytes;  // the Ogg Vorbis file; let go of once decoded
    OggShape shape;
    bool decoded = false;
    std::shared_ptr<const ClipSamples> samples;
    std::string error;  // why it did not decode

    void decode() {
        if (decoded) return;
        // Set before the work, so a failed decode is neither repeated nor logged again.
        decoded = true;
        error = decodeOgg();
        bytes = std::string();
        if (!error.empty()) Log::error("audio clip " + path + ": " + error + "; it stays silent");
    }

    std::string decodeOgg() {
        int channels = 0, rate = 0;
        short* pcm = nullptr;
        const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                    static_cast<int>(bytes.size()), &channels, &rate, &pcm);
        struct Free {
            short* p;
            ~Free() { std::free(p); }
        } owned{pcm};
        if (frames <= 0 || !pcm) return frames == 0 ? "Ogg Vorbis file without samples" : kOggDoesNotDecode;
        if (std::string bad = checkShape(rate, channels, static_cast<double>(frames) / rate); !bad.empty())
            return "Ogg Vorbis file with " + bad;
        // The clip has been reporting the length from its pages since it was loaded, so a decode
        // that differs by more than the tolerance is refused rather than changing it.
        const float have = static_cast<float>(frames) / static_cast<float>(rate);
        const float said = static_cast<float>(static_cast<double>(shape.frames) / static_cast<double>(shape.rate));
        if (std::abs(have - said) > kLengthTolerance)
            return "Ogg Vorbis file that decodes to " + seconds(have) + " s, not the " + seconds(said) +
                   " s its last page says";
        samples = downmix(rate, static_cast<std::size_t>(frames), channels, [&](std::size_t f, int ch) {
            return static_cast<float>(pcm[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(ch)]) /
                   32768.0f;
        });
        return {};
    }
};

const std::shared_ptr<const ClipSamples>& AudioClip::samples() const {
    // After a failed decode samples_ stays null, so each later call comes back here, and decode
    // returns at once because it has already run.
    if (!samples_ && encoded_) {
        encoded_->decode();
        samples_ = encoded_->samples;
    }
    return samples_;
}

std::string AudioClip::decodeAll() const {
    (void)samples();
    return encoded_ ? encoded_->error : std::string();
}

// Reads the pages' headers only; the sound is decoded on its first use.
std::shared_ptr<AudioClip> AudioClip::fromOgg(const std::string& path, const std::string& b, std::string& error) {
    // The cap also keeps the byte count within the int that the decoder takes: 1 GB is 1073741824,
    // below the 32-bit limit of 2147483647.
    if (b.size() > static_cast<std::size_t>(1) << 30) {
        error = "Ogg file larger than 1 GB";
        return nullptr;
    }
    OggShape shape;
    if (std::string bad = readOggPages(b, shape); !bad.empty()) {
        error = bad;
        return nullptr;
    }
    if (shape.frames == 0) {
        error = "Ogg Vorbis file without samples";
        return nullptr;
    }
    // The max only keeps the division away from zero; the true rate still goes to checkShape,
    // which refuses 0.
    if (std::string bad = checkShape(shape.rate, shape.channels,
                                     static_cast<double>(shape.frames) / static_cast<double>(std::max(shape.rate, 1L)));
        !bad.empty()) {
        error = "Ogg Vorbis file with " + bad;
        return nullptr;
    }
    auto c =
        make(assetName(path), static_cast<float>(static_cast<double>(shape.frames) / static_cast<double>(shape.rate)));
    c->path = path;
    c->encoded_ = std::make_shared<Encoded>();
    c->encoded_->path = path;
    c->encoded_->bytes = b;
    c->encoded_->shape = shape;
    return c;
}

namespace {
std::shared_ptr<Resource> loadClip(const std::string& path, const std::string& bytes, std::string& error) {
    if (bytes.size() >= 4 && bytes.compare(0, 4, "RIFF") == 0) return AudioClip::fromWav(path, bytes, error);
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return AudioClip::fromOgg(path, bytes, error);
    // A descriptor is a JSON object; anything else is a clip file that does not decode.
    std::size_t first = bytes.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || bytes[first] != '{') {
        error = "not a clip: neither a JSON descriptor, a RIFF WAVE file nor an Ogg Vorbis file";
        return nullptr;
    }
    return AudioClip::fromJson(path, bytes, error);
}

// The comma expression turns the call into an initializer, so registration runs during static
// initialization. decodeAll is passed along because an Ogg clip's decoding errors only show up
// after loading.
const bool registered =
    (ResourceKinds::add({"audio clip",
                         &typeid(AudioClip),
                         {".json", ".wav", ".ogg"},
                         loadClip,
                         [](const Resource& r) { return static_cast<const AudioClip&>(r).decodeAll(); }}),
     true);
}  // namespace

}  // namespace engine
