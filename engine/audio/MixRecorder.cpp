/*
 * Streams the mix into a 16-bit stereo WAV under a temporary name and gives it its real name only
 * when it is complete. open writes a header for zero frames, write appends samples and counts
 * frames, and close goes back to fill in the true sizes before renaming. A failed write is only
 * remembered: later writes do nothing, and close reports it and deletes the partial file.
 */
#include "engine/audio/MixRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::uint32_t kChannels = 2, kBytesPerSample = 2, kHeaderBytes = 44;
// A RIFF file's sizes are 32-bit: past this the header cannot say how long it is.
constexpr std::uint64_t kMaxFrames =
    (std::numeric_limits<std::uint32_t>::max() - kHeaderBytes) / (kChannels * kBytesPerSample);

// Not owned; the destructor clears it so that no new world picks up a dead recorder.
MixRecorder* g_forWorlds = nullptr;

void put32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void put16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}

// frames must not exceed kMaxFrames, or the 32-bit sizes wrap. For 1000 frames data is 4000 and
// the RIFF size 4036, which leaves out the first 8 bytes of the 4044-byte file.
void header(unsigned char* h, std::uint64_t frames) {
    const std::uint32_t data = static_cast<std::uint32_t>(frames * kChannels * kBytesPerSample);
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);  // PCM
    put16(h + 22, kChannels);
    put32(h + 24, Mixer::kRate);
    put32(h + 28, Mixer::kRate * kChannels * kBytesPerSample);
    put16(h + 32, kChannels * kBytesPerSample);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, data);
}

}  // namespace

MixRecorder* MixRecorder::forWorlds() { return g_forWorlds; }
void MixRecorder::setForWorlds(MixRecorder* r) { g_forWorlds = r; }

MixRecorder::~MixRecorder() {
    if (g_forWorlds == this) g_forWorlds = nullptr;
    std::string error;
    if (file_ && !close(error)) Log::error("audio out: " + error);
}

bool MixRecorder::open(const std::filesystem::path& file, std::string& error) {
    if (file_) {
        error = "already writing " + path_.string();
        return false;
    }
    path_ = file;
    part_ = file;
    part_ += ".part";
    file_ = std::fopen(part_.string().c_str(), "wb");
    if (!file_) {
        error = "cannot write " + part_.string() + ": " + std::strerror(errno);
        return false;
    }
    unsigned char h[kHeaderBytes];
    header(h, 0);
    frames_ = 0;
    tooLong_ = false;
    // A header that fails to write is reported by close, not here.
    failed_ = std::fwrite(h, 1, sizeof h, file_) != sizeof h;
    return true;
}

void MixRecorder::write(const float* stereo, std::size_t frames) {
    if (!file_ || failed_) return;
    // A block that would cross the limit is refused whole.
    if (frames_ + frames > kMaxFrames) {
        failed_ = tooLong_ = true;
        return;
    }
    std::int16_t buf[2 * 1024];
    for (std::size_t done = 0; done < frames;) {
        const std::size_t n = std::min<std::size_t>(1024, frames - done);
        for (std::size_t i = 0; i < 2 * n; ++i) {
            const float v = stereo ? stereo[2 * done + i] : 0.0f;
            // NaN and infinity become 0 before the clamp; 0.5 gives 16383.5, rounded to 16384, and
            // -1 gives -32767.
            buf[i] =
                static_cast<std::int16_t>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, -1.0f, 1.0f) * 32767.0f));
        }
        if (std::fwrite(buf, sizeof(std::int16_t), 2 * n, file_) != 2 * n) {
            failed_ = true;
            return;
        }
        done += n;
    }
    frames_ += frames;
}

void MixRecorder::writeSilence(std::size_t frames) { write(nullptr, frames); }

bool MixRecorder::close(std::string& error) {
    if (!file_) return true;
    unsigned char h[kHeaderBytes];
    header(h, frames_);
    bool ok = !failed_ && std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, sizeof h, file_) == sizeof h;
    // fclose stands first in the condition so the file is closed even after a failure, and its own
    // result counts because buffered samples may only be written out here.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(part_, path_, ec);
        if (!ec) return true;
        error = "cannot rename " + part_.string() + " to " + path_.string() + ": " + ec.message();
    } else {
        error = tooLong_ ? path_.string() + ": the mix grew past what a WAV file holds"
                         : "cannot write " + part_.string() + " (is the disk full?)";
    }
    // The message in error is already built, so ec can be reused.
    std::filesystem::remove(part_, ec);
    return false;
}

}  // namespace engine
