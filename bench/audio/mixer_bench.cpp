// The mixer as a device's callback runs it: 32 voices of the game's kind
// (short clips at 22050 Hz, some looped, some pitched, placed at different
// gains) mixed in blocks of 1024 frames at 44100 Hz.
//
// Counters:
//   core_pct     the share of one core the mixing takes, in percent (under 2 is the target)
//   allocations  allocations made inside mix() over the whole run (0 is the target)
// The main thread's side, stating 32 voices once a frame, is measured beside it.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/audio/Mixer.h"

// g++ takes the replaced operator delete's free() for a mismatch with the
// operator new above it, which mallocs: they are this file's own pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

// Every allocation of the process passes here; only those made while counting are counted.
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kVoices = 32;
constexpr int kBlock = 1024;

struct Scene {
    std::vector<std::shared_ptr<engine::ClipSamples>> clips;
    std::vector<engine::MixVoice> voices;
    Scene() {
        for (int i = 0; i < kVoices; ++i) {
            auto s = std::make_shared<engine::ClipSamples>();
            s->rate = 22050;
            s->mono.resize(static_cast<std::size_t>(22050 * (1 + i % 3)));
            for (std::size_t k = 0; k < s->mono.size(); ++k)
                s->mono[k] = static_cast<std::int16_t>((k * 2654435761u >> 16) & 0x3fff);
            clips.push_back(s);
            engine::MixVoice v;
            v.id = static_cast<std::uint64_t>(i + 1);
            v.clip = s.get();
            v.gainLeft = 0.1f + 0.02f * static_cast<float>(i);
            v.gainRight = 0.8f - 0.02f * static_cast<float>(i);
            v.pitch = i % 4 == 0 ? 1.25f : i % 4 == 1 ? 0.8f : 1.0f;
            v.loop = true;  // every voice sounds for the whole run
            voices.push_back(v);
        }
    }
};

void BM_Mix32Voices(benchmark::State& state) {
    Scene scene;
    engine::Mixer mixer;
    mixer.sync(scene.voices.data(), kVoices);
    std::vector<float> out(2 * kBlock);
    long frames = 0;
    g_allocations = 0;
    for (auto _ : state) {
        g_counting = true;
        mixer.mix(out.data(), kBlock);
        g_counting = false;
        benchmark::DoNotOptimize(out.data());
        frames += kBlock;
    }
    if (mixer.sounding() != kVoices) state.SkipWithError("not every voice sounded");
    const double audioSeconds = static_cast<double>(frames) / engine::Mixer::kRate;
    // A rate, inverted: seconds of work per (audio seconds / 100), so percent of a core.
    state.counters["core_pct"] =
        benchmark::Counter(audioSeconds / 100, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(g_allocations.load());
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMicrosecond);

// The frame's side: 32 voices stated again, each going on where it was.
void BM_Sync32Voices(benchmark::State& state) {
    Scene scene;
    engine::Mixer mixer;
    for (auto _ : state) {
        mixer.sync(scene.voices.data(), kVoices);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Sync32Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
