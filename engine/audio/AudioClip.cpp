#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/data/JsonReader.h"

namespace engine {

namespace {

std::uint32_t le32(const std::string& b, std::size_t at) {
    auto u = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}
std::uint16_t le16(const std::string& b, std::size_t at) {
    auto u = [&](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at + i])); };
    return static_cast<std::uint16_t>(u(0) | u(1) << 8);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::make(std::string name, float lengthSeconds) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->length = std::isfinite(lengthSeconds) ? std::max(0.0f, lengthSeconds) : 0.0f;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::fromJson(const std::string& path, const std::string& text, std::string& error) {
    return JsonReader::orError(error, [&] {
        JsonReader::Json doc = JsonReader::parse(text);
        JsonReader file(doc, "");
        std::string name = assetName(path);
        file.string("name", name);
        auto c = make(std::move(name), file.number("length", JsonReader::Limit::Positive));
        c->path = path;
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
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::uint32_t size = le32(b, at + 4);
        std::size_t body = at + 8;
        if (b.compare(at, 4, "fmt ") == 0) {
            if (size < 16 || body + 16 > b.size()) break;
            std::uint16_t channels = le16(b, body + 2);
            rate = le32(b, body + 4);
            blockAlign = le16(b, body + 12);
            if (blockAlign == 0) blockAlign = channels * (le16(b, body + 14) / 8u);
            haveFormat = true;
        } else if (b.compare(at, 4, "data") == 0) {
            if (!haveFormat || rate == 0 || blockAlign == 0) {
                error = "WAVE data before a usable format chunk";
                return nullptr;
            }
            // A streaming writer may leave the size open; the file's end bounds it.
            std::uint64_t bytes = std::min<std::uint64_t>(size, b.size() - body);
            auto c = make(assetName(path), static_cast<float>(static_cast<double>(bytes / blockAlign) / rate));
            c->path = path;
            return c;
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    error = "WAVE file without a format and data chunk";
    return nullptr;
}

namespace {
const bool registered = addResourceKind<AudioClip>(
    "audio clip", {".json", ".wav"}, [](const std::string& path, const std::string& bytes, std::string& error) {
        bool wav = bytes.size() >= 4 && bytes.compare(0, 4, "RIFF") == 0;
        return wav ? AudioClip::fromWav(path, bytes, error) : AudioClip::fromJson(path, bytes, error);
    });
}  // namespace

}  // namespace engine
