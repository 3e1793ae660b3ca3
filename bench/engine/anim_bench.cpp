// Clip animation cost per animated object: N objects, each with three clips
// (one with events and a field curve), cross-fading between them as the
// game's weapon and enemy drivers do.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/core/World.h"

namespace {

// Times one AnimSystem update over a world of objects that share the same three clips. BenchKick
// is what the clips act on: bind() publishes the field and the method under the strings that the
// curves and the event carry, so the two sides have to match. The clips and objects are built
// first, and the timed loop then starts cross-fades and updates the system.
class BenchKick : public engine::Component {
    ZK_COMPONENT(BenchKick, engine::Component)
public:
    float CameraYawAmt = 0;
    int sounds = 0;
    static void bind(engine::ClassBinder<BenchKick>& b) {
        b.field("CameraYawAmt", &BenchKick::CameraYawAmt);
        b.method("ClipSound", &BenchKick::ClipSound);
    }
    void ClipSound() { ++sounds; }
};

void BM_AnimationUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::World world;
    auto idle = engine::AnimationClip::make("idle", 1.0f, engine::WrapMode::Loop);
    idle->addCurve({"", "BenchKick", "CameraYawAmt", {{0, 0}, {0.5f, 1}, {1, 0}}});
    auto fire = engine::AnimationClip::make("fire", 0.3f, engine::WrapMode::Loop);
    fire->addEvent(0.1f, "ClipSound");
    fire->addCurve({"", "BenchKick", "CameraYawAmt", {{0, 2}, {0.3f, 0}}});
    auto run = engine::AnimationClip::make("run", 0.7f, engine::WrapMode::PingPong);

    std::vector<engine::Animation*> anims;
    for (int i = 0; i < n; ++i) {
        engine::Object& o = world.createObject("enemy");
        o.addComponent<BenchKick>();
        auto& a = o.addComponent<engine::Animation>();
        a.addClip(idle);
        a.addClip(fire);
        a.addClip(run);
        a.play("idle");
        anims.push_back(&a);
    }
    auto& system = world.system<engine::AnimSystem>();
    const char* names[] = {"idle", "fire", "run"};
    int frame = 0;
    // For object 1 the test first holds at frame 19 and picks names[(0 + 1) % 3], fire, then at
    // frame 39 it picks run. Twenty frames of 1/60 s last 0.33 s, so a 0.25 s fade is over before
    // the next begins.
    for (auto _ : state) {
        // Every object starts a new cross-fade every 20 frames, staggered.
        for (int i = 0; i < n; ++i)
            if ((frame + i) % 20 == 0)
                anims[static_cast<std::size_t>(i)]->crossFade(names[(frame / 20 + i) % 3], 0.25f);
        system.update(1.0f / 60);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * n);
    // Inverted, the rate reads as time per object per frame.
    state.counters["per_object"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_AnimationUpdate)->Arg(10)->Arg(100)->Arg(1000);
