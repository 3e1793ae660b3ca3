// BM_DispatcherPostDrain/T: T threads post their share of a batch of actions
// at once, then the main thread drains them all in one frame. Time per action
// covers the contended post and the run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "zksdk/tools/MainThreadDispatcher.h"

using ZkSDK::Tools::MainThreadDispatcher;

namespace {

constexpr int kActionsPerThread = 1000;

void BM_DispatcherPostDrain(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    engine::World world;
    MainThreadDispatcher::Instance();
    world.step(1.0f / 60);

    std::atomic<bool> done{false};
    std::atomic<long> ran{0};
    // Phase 1: every poster waits for the start; phase 2: all have posted.
    std::barrier sync(threads + 1);
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&] {
            for (;;) {
                sync.arrive_and_wait();
                if (done.load()) return;
                for (int i = 0; i < kActionsPerThread; ++i)
                    MainThreadDispatcher::executeInUpdate([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
                sync.arrive_and_wait();
            }
        });

    for (auto _ : state) {
        sync.arrive_and_wait();  // go
        sync.arrive_and_wait();  // all posted
        world.step(1.0f / 60);   // the one draining frame
    }
    done.store(true);
    sync.arrive_and_wait();
    for (auto& p : posters) p.join();

    if (ran.load() != static_cast<long>(state.iterations()) * threads * kActionsPerThread)
        state.SkipWithError("an action was lost");
    const auto actions = static_cast<double>(state.iterations()) * threads * kActionsPerThread;
    state.SetItemsProcessed(static_cast<int64_t>(actions));
    state.counters["per_action"] =
        benchmark::Counter(actions, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_DispatcherPostDrain)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
