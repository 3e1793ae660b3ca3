// Components taken off the per-frame hook lists and put back: while parked
// none of their hooks run; resumed, they run in their old place in the run
// order, also when that happens in the middle of a hook pass.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Recorder.h"

using coretest::journal;
using engine::World;

namespace {

using Steps = std::vector<std::string>;
constexpr float kDt = 1.0f / 64;  // exact in binary: fixed times add up without drift

// Notes its physics step; once, right after, does what the case asks.
class Actor : public engine::Component {
    ZK_COMPONENT(Actor, engine::Component)
public:
    std::string label;
    std::function<void()> act;
    void onPhysicsStep() override {
        journal().push_back(label);
        if (act) std::exchange(act, nullptr)();
    }
    void onFrame() override { journal().push_back(label + ":frame"); }
};

class Parking : public ::testing::Test {
public:
    void SetUp() override {
        journal().clear();
        world.clock().fixedDeltaTime = kDt;
        for (const char* label : {"a", "b", "c", "d"}) {
            Actor& x = world.createObject(label).addComponent<Actor>();
            x.label = label;
            actors.push_back(&x);
        }
        world.step(kDt / 2);  // starts, no physics step yet
        journal().clear();
    }
    // One frame of one physics step: what ran, in order.
    Steps frame() {
        journal().clear();
        world.step(kDt);
        return journal();
    }
    Actor& a() { return *actors[0]; }
    Actor& b() { return *actors[1]; }
    Actor& c() { return *actors[2]; }
    Actor& d() { return *actors[3]; }
    World world;
    std::vector<Actor*> actors;
};

TEST_F(Parking, AParkedComponentRunsNoHooksAndResumedRunsInItsOldPlace) {
    world.park(d());
    world.park(b());
    EXPECT_TRUE(b().isParked());
    EXPECT_EQ(frame(), (Steps{"a", "c", "a:frame", "c:frame"}));
    world.resume(d());
    world.resume(b());
    EXPECT_FALSE(b().isParked());
    EXPECT_EQ(frame(), (Steps{"a", "b", "c", "d", "a:frame", "b:frame", "c:frame", "d:frame"}));
}

// Parked and resumed from the hooks of one pass: each runs at most once in it,
// and none that the pass has still to reach is missed.
TEST_F(Parking, ParkingAndResumingInAPassKeepThePassInStep) {
    struct Case {
        const char* name;
        std::function<void(Parking&)> arrange;
        Steps physics;  // this frame's physics pass
    };
    const Case cases[] = {
        {"resuming one further on: it runs in this pass",
         [](Parking& t) {
             t.world.park(t.c());
             t.a().act = [&t] { t.world.resume(t.c()); };
         },
         {"a", "b", "c", "d"}},
        {"resuming one already passed: it waits for the next",
         [](Parking& t) {
             t.world.park(t.a());
             t.c().act = [&t] { t.world.resume(t.a()); };
         },
         {"b", "c", "d"}},
        {"parking itself: the next one still runs",
         [](Parking& t) { t.b().act = [&t] { t.world.park(t.b()); }; },
         {"a", "b", "c", "d"}},
        {"parking and resuming itself: it runs once",
         [](Parking& t) {
             t.b().act = [&t] {
                 t.world.park(t.b());
                 t.world.resume(t.b());
             };
         },
         {"a", "b", "c", "d"}},
        {"parking one further on: it is skipped",
         [](Parking& t) { t.a().act = [&t] { t.world.park(t.c()); }; },
         {"a", "b", "d"}},
        {"parking one already passed, resuming one further on",
         [](Parking& t) {
             t.world.park(t.d());
             t.c().act = [&t] {
                 t.world.park(t.a());
                 t.world.resume(t.d());
             };
         },
         {"a", "b", "c", "d"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (Actor* x : actors) world.resume(*x);
        frame();
        k.arrange(*this);
        Steps got = frame();
        std::erase_if(got, [](const std::string& s) { return s.ends_with(":frame"); });
        EXPECT_EQ(got, k.physics);
    }
}

TEST_F(Parking, ATimedParkResumesBeforeThePhysicsStepThatReachesItsTime) {
    const double from = world.clock().fixedTime;
    world.park(b(), from + 3 * kDt);
    world.park(c(), from + 2.5 * kDt);
    world.park(d(), from + 6 * kDt);
    world.destroy(d().object());  // gone while parked: nothing is left to resume
    EXPECT_EQ(frame(), (Steps{"a", "a:frame"}));
    EXPECT_EQ(frame(), (Steps{"a", "a:frame"}));
    EXPECT_EQ(frame(), (Steps{"a", "b", "c", "a:frame", "b:frame", "c:frame"}));
    // Parked again after a resume by hand: the new time counts.
    world.park(b(), from + 6 * kDt);
    world.park(c());
    world.resume(b());
    world.park(b(), from + 5 * kDt);
    EXPECT_EQ(frame(), (Steps{"a", "a:frame"}));
    EXPECT_EQ(frame(), (Steps{"a", "b", "a:frame", "b:frame"}));
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(c().isParked());  // never timed: parked until resumed
}

}  // namespace
