#pragma once
// One harness per reader of input from outside or from authors: a file
// <name>_fuzz.cpp in this folder holding
//
//     // Seeds: assets/scenes/*.json
//     ZK_FUZZ_TARGET(scene) { ... read `data`, `size`; return whether it was taken ... }
//
// The body must survive any input: the reader's own errors for bad input are
// caught there (and the body returns false); anything else escaping, a crash
// or a sanitizer report is a fault. The "Seeds:" line names the files (globs from the project's top)
// that start the corpus.
//
// In the fuzz build (ZK_FUZZ_ENTRY, set for each harness program) the body is
// libFuzzer's entry point. Elsewhere it registers under its name, and
// tests/fuzz replays every file of fuzz/regressions/<name>/ through it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zkfuzz {

using Body = bool (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string name;
    Body body = nullptr;
};

// Harnesses registered in this program, in registration order.
class Targets {
public:
    static bool add(const char* name, Body body);
    static const std::vector<Target>& all();
};

// The set-up every harness shares, done once per process: log lines dropped
// (a reader logs what it refuses), the preferences store kept in memory (the
// catalogues seed it on every read). The asset folder is the usual one
// (ZKGAME_ASSETS), which references to resources resolve against.
void setUpOnce();

// Called after each input: drops what an input left in the store, so a long
// run neither grows nor lets one input change how the next is read.
void afterInput();

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace zkfuzz

#ifdef ZK_FUZZ_ENTRY
#define ZK_FUZZ_TARGET(name)                                                            \
    static bool zkFuzzBody(const std::uint8_t* data, std::size_t size);                 \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        zkfuzz::setUpOnce();                                                            \
        zkFuzzBody(data, size);                                                         \
        zkfuzz::afterInput();                                                           \
        return 0;                                                                       \
    }                                                                                   \
    static bool zkFuzzBody(const std::uint8_t* data, std::size_t size)
#else
#define ZK_FUZZ_TARGET(name)                                                                                      \
    static bool zkFuzzBody_##name(const std::uint8_t* data, std::size_t size);                                    \
    [[maybe_unused]] static const bool zkFuzzRegistered_##name = zkfuzz::Targets::add(#name, &zkFuzzBody_##name); \
    static bool zkFuzzBody_##name(const std::uint8_t* data, std::size_t size)
#endif
