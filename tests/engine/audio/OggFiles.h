#pragma once
// Ogg Vorbis files for the clip tests: the shipped go.ogg (0.9 s at 22050 Hz)
// and two copies whose pages read as sound but whose sound is not: one whose
// setup header does not decode, one whose last page says it lasts twice as long.
#include <cstdint>
#include <string>

#include "engine/data/Resources.h"
#include "engine/io/Files.h"

namespace oggfiles {

inline std::string go() {
    return engine::Files::readFile(engine::Resources::folder() / "Sounds/Samples/go.ogg").value_or("");
}

// The codebooks' sync pattern spoilt: the pages are whole, the decoder stops at the setup.
inline std::string setupBroken(std::string ogg) {
    const std::size_t setup = ogg.find("\x05vorbis");
    const std::size_t sync = setup == std::string::npos ? setup : ogg.find("BCV", setup);
    if (sync != std::string::npos) ogg.replace(sync, 3, "XYZ");
    return ogg;
}

// The last page's granule position (its last sample) doubled.
inline std::string lengthDoubled(std::string ogg) {
    const std::size_t last = ogg.rfind("OggS");
    if (last == std::string::npos || ogg.size() < last + 14) return ogg;
    std::uint64_t granule = 0;
    for (int i = 0; i < 8; ++i)
        granule |= static_cast<std::uint64_t>(static_cast<unsigned char>(ogg[last + 6 + i])) << (8 * i);
    granule *= 2;
    for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<char>((granule >> (8 * i)) & 0xff);
    return ogg;
}

}  // namespace oggfiles
