#pragma once
// `--audio-out FILE.wav`, taken by every zkgame command (the game, `play`,
// UI scripts), headless or not: the sound of the run, as mixed for the
// listener, is written to FILE.wav (16-bit stereo PCM, 44100 Hz), from the
// world's first moment to its last, so a test can hear what a person would.
#include "engine/audio/MixRecorder.h"

namespace app {

class AudioOutOption {
public:
    // Takes the option and its value out of argv, so the command's own
    // parser never sees them, and starts the file. 0, or 2 with the reason
    // on stderr (no value, not a .wav name, a file that cannot be written).
    int take(int& argc, char** argv);
    // Finishes the file; a file that could not be written whole ends the
    // process with 1 and the reason, never a run that looks recorded.
    ~AudioOutOption();

private:
    engine::MixRecorder recorder_;
};

}  // namespace app
