// The engine core's hot paths: the frame loop over many components, and a
// call by name against a direct virtual call.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace {

// Times a World stepping, messaging, unloading and destroying objects, with Ticker as the
// component where one is needed. hit() and ApplyDamage() have the same body, so the gap between
// the direct and the by-name benchmark is the cost of the dispatch. Worlds are built outside the
// timed part: before the loop where one world serves the whole run, and under paused timing where
// each iteration uses its world up.
class Ticker : public engine::Component {
    ZK_COMPONENT(Ticker, engine::Component)
public:
    static void bind(engine::ClassBinder<Ticker>& b) { b.method("ApplyDamage", &Ticker::ApplyDamage); }
    void onFrame() override { ++frames; }
    virtual void hit(float amount) { health -= amount; }
    void ApplyDamage(float amount) { health -= amount; }
    int frames = 0;
    // Floats near 1e9 lie 64 apart, so taking 1 away rounds back to 1e9 and each call starts from
    // the same value.
    float health = 1e9f;
};

void BM_FrameTick(benchmark::State& state) {
    engine::World w;
    const auto n = state.range(0);
    for (int i = 0; i < n; ++i) w.createObject("o").addComponent<Ticker>();
    // One untimed step takes the new components through their first frame, so the loop times
    // settled ones.
    w.step(0.016f);
    for (auto _ : state) w.step(0.016f);
    // Time per object per frame.
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameTick)->Arg(100)->Arg(1000)->Arg(10000);

void BM_SendMessage(benchmark::State& state) {
    engine::World w;
    auto& o = w.createObject("target");
    o.addComponent<Ticker>();
    // The name is interned and the argument wrapped once, which keeps both out of the loop.
    const engine::NameId applyDamage = engine::internName("ApplyDamage");
    const engine::Value amount(1.0f);
    for (auto _ : state) o.sendMessage(applyDamage, amount);
    benchmark::DoNotOptimize(o.getComponent<Ticker>()->health);
}
BENCHMARK(BM_SendMessage);

void BM_DirectCall(benchmark::State& state) {
    engine::World w;
    auto& o = w.createObject("target");
    Ticker* t = &o.addComponent<Ticker>();
    // Hides where t came from, so the compiler cannot prove its dynamic type and turn hit() into
    // an inlined call.
    benchmark::DoNotOptimize(t);
    for (auto _ : state) {
        t->hit(1.0f);
        // Forces health to be written on each pass, so the subtractions cannot be merged.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(t->health);
}
BENCHMARK(BM_DirectCall);

// Unloading a scene of N root objects, each with a component whose destroy
// hook runs: the time per root must stay flat as N grows.
void BM_UnloadRoots(benchmark::State& state) {
    const auto n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<engine::World>();
        engine::Scene& scene = w->activeScene();
        for (int i = 0; i < n; ++i) w->createObject("o").addComponent<Ticker>();
        w->createScene("next");
        state.ResumeTiming();
        w->unloadScene(scene);
        state.PauseTiming();
        // Tearing down the rest of the world stays out of the time.
        w.reset();
        state.ResumeTiming();
    }
    state.counters["per_root"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnloadRoots)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Destroying N root objects in one frame (the end-of-frame destroys).
void BM_DestroyRootsInOneFrame(benchmark::State& state) {
    const auto n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<engine::World>();
        std::vector<engine::Object*> objects;
        for (int i = 0; i < n; ++i) objects.push_back(&w->createObject("o"));
        w->createObject("stays");
        w->step(0.016f);
        state.ResumeTiming();
        // Both the calls and the step after them are timed, since the destroys are carried out as
        // that frame ends.
        for (engine::Object* o : objects) w->destroy(*o);
        w->step(0.016f);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["per_root"] = benchmark::Counter(static_cast<double>(state.iterations() * n),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyRootsInOneFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
