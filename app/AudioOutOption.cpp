/*
 * Cuts --audio-out and its value from the command line, opens the recorder on that file and
 * registers it for the worlds to mix into. The worlds get the address of a member, so this object
 * must outlive their use of it; the destructor withdraws the address before it closes the file.
 */
#include "AudioOutOption.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace app {

namespace {
bool endsWithWav(std::string name) {
    // Taken as unsigned char because tolower is undefined for negative values, which bytes beyond
    // ASCII can be.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // The name needs something before the ending: "a.wav" passes, ".wav" alone does not.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
}
}  // namespace

int AudioOutOption::take(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--audio-out") != 0) continue;
        if (i + 1 >= argc || !*argv[i + 1]) {
            std::fprintf(stderr, "zkgame: --audio-out needs a file name ending in .wav\n");
            return 2;
        }
        const std::string file = argv[i + 1];
        if (!endsWithWav(file)) {
            std::fprintf(stderr, "zkgame: --audio-out writes a WAV file: give a name ending in .wav, not '%s'\n",
                         file.c_str());
            return 2;
        }
        if (recorder_.isOpen()) {
            std::fprintf(stderr, "zkgame: --audio-out is given twice\n");
            return 2;
        }
        std::string error;
        if (!recorder_.open(file, error)) {
            std::fprintf(stderr, "zkgame: --audio-out: %s\n", error.c_str());
            return 2;
        }
        engine::MixRecorder::setForWorlds(&recorder_);
        // Closes the gap of two: with argc 5 and i 2, one pointer moves down and argc becomes 3.
        // The ranges can overlap, hence memmove.
        std::memmove(argv + i, argv + i + 2, sizeof(char*) * static_cast<std::size_t>(argc - i - 2));
        argc -= 2;
        argv[argc] = nullptr;
        // Looks at index i again, where the next argument now lies; otherwise a second --audio-out
        // right behind the first would be missed.
        --i;
    }
    return 0;
}

AudioOutOption::~AudioOutOption() {
    engine::MixRecorder::setForWorlds(nullptr);
    std::string error;
    if (recorder_.close(error)) return;
    std::fprintf(stderr, "zkgame: --audio-out: %s\n", error.c_str());
    // _Exit flushes no streams and runs no further destructors, so buffered output has to go out
    // first.
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace app
