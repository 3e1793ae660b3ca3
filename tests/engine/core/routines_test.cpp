/*
 * Steps a world and checks the order in which routines and component hooks write to one shared
 * trace. Runner supplies routine bodies that suspend on the different wait kinds, and its
 * late-frame and physics hooks write to the same trace, which shows where within a step a routine
 * resumes. The fixture empties the trace and builds a new world with one Runner for each test.
 * Tests clear the trace again after their setup steps, so exact comparisons see just the steps
 * under test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using engine::Object;
using engine::Routine;
using engine::World;

namespace {

std::vector<std::string> trace;

class Runner : public engine::Component {
    ZK_COMPONENT(Runner, engine::Component)
public:
    // Blink is bound so that startRoutine can find it by name alone; the other bodies are handed
    // over as routines already made.
    static void bind(engine::ClassBinder<Runner>& b) { b.method("Blink", &Runner::Blink); }

    // Has no end of its own, so it writes once per resume until something stops it.
    Routine Blink() {
        for (;;) {
            trace.push_back("blink");
            co_await engine::NextFrame{};
        }
    }
    Routine Waits(engine::OperationPtr op) {
        trace.push_back("begin");
        co_await engine::NextFrame{};
        trace.push_back("next frame");
        co_await engine::WaitSeconds{0.1f};
        trace.push_back("game seconds");
        co_await engine::WaitRealSeconds{0.1f};
        trace.push_back("real seconds");
        co_await op;
        trace.push_back("operation");
        co_await Child();
        trace.push_back("after child");
    }
    Routine Child() {
        trace.push_back("child");
        co_await engine::NextFrame{};
        trace.push_back("child done");
    }
    Routine EndOfFrameThenPhysics() {
        co_await engine::EndOfFrame{};
        trace.push_back("end of frame");
        co_await engine::NextPhysicsStep{};
        trace.push_back("physics");
    }
    Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
    void onLateFrame() override { trace.push_back("late"); }
    void onPhysicsStep() override {
        if (logPhysics) trace.push_back("physics hook");
    }
    // Off by default, so physics steps add nothing to the exact traces other tests compare.
    bool logPhysics = false;
};

struct RoutineTest : ::testing::Test {
    void SetUp() override { trace.clear(); }
    World w;
    // Must stay declared after w, because members are built in declaration order and this one is
    // made from the world.
    Runner& r = w.createObject("o").addComponent<Runner>();
};

TEST_F(RoutineTest, EachWaitKindResumesWhenItShould) {
    auto op = std::make_shared<engine::Operation>();
    w.step(0.01f);  // started
    trace.clear();
    r.startRoutine("waits", r.Waits(op));
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    w.step(0.01f);
    EXPECT_EQ(trace.back(), "late");
    EXPECT_EQ(trace[1], "next frame");

    // Game seconds are held by a zero time scale; real seconds are not.
    engine::Time::setTimeScale(0);
    w.run(0.5f, 100);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "game seconds"), 0);
    engine::Time::setTimeScale(1);
    w.run(0.1f, 100);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "game seconds"), 1);
    w.run(0.11f, 100);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "real seconds"), 1);
    w.run(0.1f, 100);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "operation"), 0);
    op->finish();
    trace.clear();
    w.step(0.01f);
    // One step resumes Waits after the finished operation and carries it straight into Child up to
    // Child's first wait, before the late hook runs.
    EXPECT_EQ(trace, (std::vector<std::string>{"operation", "child", "late"}));
    trace.clear();
    w.step(0.01f);
    // The end of Child resumes its caller within the same step.
    EXPECT_EQ(trace, (std::vector<std::string>{"child done", "after child", "late"}));
    EXPECT_FALSE(r.isRoutineRunning("waits"));
}

TEST_F(RoutineTest, EndOfFrameAndPhysicsStep) {
    w.step(0.005f);
    trace.clear();
    r.logPhysics = true;
    r.startRoutine("x", r.EndOfFrameThenPhysics());
    w.step(0.01f);  // no physics step yet (0.02 s accumulated at the end)
    EXPECT_EQ(trace, (std::vector<std::string>{"late", "end of frame"}));
    trace.clear();
    w.step(0.01f);
    EXPECT_EQ(trace, (std::vector<std::string>{"physics hook", "physics", "late"}));
}

TEST_F(RoutineTest, StopByNameAndByDeactivation) {
    r.startRoutine("Blink");
    r.startRoutine("Blink");
    w.step(0.01f);
    // Two starts under one name run side by side: each writes once when started and once in the
    // step, 2 x 2 = 4. The single stop below ends both.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "blink"), 4);
    r.stopRoutine("Blink");
    trace.clear();
    w.step(0.01f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "blink"), 0);

    r.startRoutine("Blink");
    r.object().setActive(false);
    r.object().setActive(true);
    trace.clear();
    w.step(0.01f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "blink"), 0) << "deactivation stops routines";
    EXPECT_FALSE(r.isRoutineRunning("Blink"));
}

TEST_F(RoutineTest, DestroyStopsAndAFailingRoutineIsLogged) {
    engine::LogCapture log;
    r.startRoutine("boom", r.Throws());
    w.step(0.01f);
    // The first boom is the name given to startRoutine, the last is the exception's text.
    EXPECT_TRUE(log.contains("Runner.routine boom failed on o: boom"));
    EXPECT_FALSE(r.isRoutineRunning("boom"));

    r.startRoutine("Blink");
    w.destroy(r.object());
    w.step(0.01f);
    trace.clear();
    w.step(0.01f);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, RunsOnAnotherComponentsObject) {
    // A routine written in one class but owned by another object's component
    // stops with that object.
    Runner& host = w.createObject("host").addComponent<Runner>();
    // The routine's body belongs to r, whose object stays active, so the silence below comes from
    // the host's deactivation.
    host.startRoutine("blink", r.Blink());
    host.object().setActive(false);
    trace.clear();
    w.step(0.01f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "blink"), 0);
}

}  // namespace
