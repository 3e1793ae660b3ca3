#pragma once
// Writes a mix to a WAV file (16-bit PCM, stereo, Mixer::kRate), as it is
// made: `zkgame --audio-out FILE.wav` keeps the sound of a run for a person
// or a test to hear.
//
// The frames go to FILE.part; close() fills in the header's sizes and renames
// it to FILE, so FILE is either absent or whole. A write that fails (a full
// disk) is remembered: close() then removes the part file and says why.
// Main thread only.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

class MixRecorder {
public:
    MixRecorder() = default;
    MixRecorder(const MixRecorder&) = delete;
    MixRecorder& operator=(const MixRecorder&) = delete;
    ~MixRecorder();  // closes, logging a failure

    // Starts FILE.part; false with the reason in `error`.
    bool open(const std::filesystem::path& file, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    // Appends `frames` stereo frames (left, right; -1..1).
    void write(const float* stereo, std::size_t frames);
    void writeSilence(std::size_t frames);
    std::uint64_t framesWritten() const { return frames_; }
    // Finishes FILE; false with the reason when it could not be written whole.
    bool close(std::string& error);

    // The recorder every world's sound is written to from its creation
    // (nullptr: none), for the command line's --audio-out. Not owned.
    static MixRecorder* forWorlds();
    static void setForWorlds(MixRecorder* r);

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_, part_;
    std::uint64_t frames_ = 0;
    bool failed_ = false;
    bool tooLong_ = false;
};

}  // namespace engine
