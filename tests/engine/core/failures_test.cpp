// What happens when a component throws: one failure policy for every hook
// and every call by name.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using engine::Object;
using engine::World;

namespace {

// Shared by all components here. Tests clear it before the part they check, so that earlier
// entries cannot satisfy a check.
std::vector<std::string> ran;

// Throws from the one hook or call named in `fails`; records everything else.
class Thrower : public engine::Component {
    ZK_COMPONENT(Thrower, engine::Component)
public:
    static void bind(engine::ClassBinder<Thrower>& b) {
        // Both names are bound the same way; Countdown's return type is what makes it usable as a
        // routine.
        b.method("Explode", &Thrower::Explode).method("Countdown", &Thrower::Countdown);
    }
    std::string fails;
    void onCreate() override { maybe("onCreate"); }
    void onStart() override { maybe("onStart"); }
    void onFrame() override { maybe("onFrame"); }
    void onPhysicsStep() override { maybe("onPhysicsStep"); }
    void onLateFrame() override { maybe("onLateFrame"); }
    void onGui() override { maybe("onGui"); }
    void onDestroy() override { maybe("onDestroy"); }
    void Explode() { maybe("Explode"); }
    engine::Routine Countdown() {
        // Waiting a frame makes the exception surface when the world resumes the routine, not
        // inside startRoutine().
        co_await engine::NextFrame{};
        maybe("Countdown");
    }

private:
    void maybe(const char* what) {
        // The throw comes before the entry is written, so a failed hook leaves no trace in `ran`.
        if (fails == what) throw std::runtime_error("bad " + fails);
        ran.push_back(std::string("thrower.") + what);
    }
};

// Runs after the thrower in every phase and shows the frame went on.
class Witness : public engine::Component {
    ZK_COMPONENT(Witness, engine::Component)
public:
    void onFrame() override { ran.push_back("witness.onFrame"); }
    void onLateFrame() override { ran.push_back("witness.onLateFrame"); }
    void onDestroy() override { ran.push_back("witness.onDestroy"); }
};

bool ranThis(const std::string& entry) { return std::find(ran.begin(), ran.end(), entry) != ran.end(); }

// Every case expects a log line made of the class, the hook or call, the object's path and the
// exception's text. The first six fail on their own as the world runs; the others need a trigger
// after the first frame.
TEST(FailurePolicy, AThrowingHookOrCallIsLoggedWithItsPathAndSkipped) {
    struct Case {
        const char* fails;
        std::function<void(World&, Thrower&)> trigger;  // after the first frame
        const char* line;
    };
    auto none = [](World&, Thrower&) {};
    const std::vector<Case> cases = {
        {"onCreate", none, "Thrower.onCreate failed on level/thrower: bad onCreate"},
        {"onStart", none, "Thrower.onStart failed on level/thrower: bad onStart"},
        {"onFrame", none, "Thrower.onFrame failed on level/thrower: bad onFrame"},
        {"onPhysicsStep", none, "Thrower.onPhysicsStep failed on level/thrower: bad onPhysicsStep"},
        {"onLateFrame", none, "Thrower.onLateFrame failed on level/thrower: bad onLateFrame"},
        {"onGui", none, "Thrower.onGui failed on level/thrower: bad onGui"},
        {"onDestroy", [](World& w, Thrower& t) { w.destroy(*t.object().parent()); },
         "Thrower.onDestroy failed on level/thrower: bad onDestroy"},
        {"Explode", [](World&, Thrower& t) { t.object().sendMessageUpwards("Explode"); },
         "Thrower.Explode failed on level/thrower: bad Explode"},
        {"Explode", [](World&, Thrower& t) { t.invoke("Explode", 0.005f); },
         "Thrower.Explode failed on level/thrower: bad Explode"},
        {"Countdown", [](World&, Thrower& t) { t.startRoutine("Countdown"); },
         "Thrower.routine Countdown failed on level/thrower: bad Countdown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Made before the world, because onCreate may already fail while the objects are being
        // woken.
        engine::LogCapture log;
        World w;
        // Objects made unawake hold back onCreate until wake(), which leaves time to set `fails`
        // and to add the witness first.
        Object& level = w.createObjectUnawake("level");
        Object& o = w.createObjectUnawake("thrower", &level);
        Thrower& t = o.addComponent<Thrower>();
        t.fails = c.fails;
        // Added after the thrower, so a failure that stopped the remaining components would keep
        // the witness from running.
        o.addComponent<Witness>();
        w.wake(level);
        w.step(0.03f);  // one physics step at least
        // Drops the entries of the first frame, so the checks below see just what ran after the
        // trigger. The log is kept, since onCreate and onStart have failed by now.
        ran.clear();
        c.trigger(w, t);
        // Two frames are needed: a destroyed object goes at the end of its frame, and a routine
        // that waits for the next frame must get one.
        w.step(0.03f);
        w.step(0.03f);
        EXPECT_TRUE(log.contains(c.line));
        // A hook that runs each frame may log the same line repeatedly, which is accepted; an
        // error with different text is not.
        for (const engine::LogLine& l : log.lines()) {
            if (l.level == engine::LogLevel::Error) {
                EXPECT_EQ(l.text, c.line) << "nothing else failed";
            }
        }
        // The frame goes on: the other component still gets every phase.
        EXPECT_TRUE(ranThis("witness.onFrame"));
        // This holds for the onDestroy case too, because the destroyed tree still lives through
        // the frame in which it was asked to go.
        EXPECT_TRUE(ranThis("witness.onLateFrame"));
        if (std::string(c.fails) == "onDestroy") {
            EXPECT_TRUE(ranThis("witness.onDestroy"));
        }
        if (std::string(c.fails) == "onFrame") {
            // One failing hook does not switch the component off; its later hooks in the same
            // frame still run.
            EXPECT_TRUE(ranThis("thrower.onLateFrame"));
        }
    }
}

TEST(FailurePolicy, ADelayedCallOrRoutineOfAnUnboundNameWarnsWhenAsked) {
    engine::LogCapture log;
    World w;
    Object& level = w.createObject("level");
    Thrower& t = w.createObject("thrower", &level).addComponent<Thrower>();
    // A name that nothing binds, so the warning has to come from this call and not a second later.
    t.invoke("Expload", 1.0f);
    EXPECT_TRUE(log.contains("Invoke: Thrower on level/thrower has no method Expload"));
    EXPECT_FALSE(t.isInvoking("Expload")) << "nothing was queued";
    t.invokeRepeating("Nothing", 0.1f, 0.1f);
    EXPECT_TRUE(log.contains("Invoke: Thrower on level/thrower has no method Nothing"));
    t.startRoutine("Explode");  // bound, but not as a routine
    EXPECT_TRUE(log.contains("startRoutine: Thrower on level/thrower has no routine named Explode"));
    // Emptied here so that the check below sees only lines written while time runs past the
    // moments when the calls would have been due.
    log.clear();
    w.run(2.0f, 10);
    EXPECT_TRUE(log.lines().empty()) << "nothing more is said when the call would have been due";
}

TEST(FailurePolicy, NamesInternedOnceMatchNamesGivenAsText) {
    static const engine::Name kExplode("Explode");
    World w;
    Thrower& t = w.createObject("thrower").addComponent<Thrower>();
    ran.clear();
    // This one runs at once, while the invoke with a delay of 0 waits for the next step. Together
    // they make the two entries counted below.
    t.sendMessage(kExplode);
    t.invoke(kExplode, 0);
    // Queued by an interned name and found by plain text, which shows both lead to the same id.
    EXPECT_TRUE(t.isInvoking("Explode"));
    w.step(0.01f);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "thrower.Explode"), 2);
    EXPECT_EQ(kExplode.text(), "Explode");
}

TEST(FailurePolicy, NameLiteralsAreTheSameIdsAsTheText) {
    using namespace engine::literals;
    // The id from the literal must equal the one interned from text, or a call made with a literal
    // would miss methods bound by string.
    EXPECT_EQ("Explode"_name, engine::internName("Explode"));
    EXPECT_NE("Explode"_name, "Explodes"_name);
    World w;
    Thrower& t = w.createObject("thrower").addComponent<Thrower>();
    ran.clear();
    t.invoke("Explode"_name, 0);
    EXPECT_TRUE(t.isInvoking("Explode"));
    w.step(0.01f);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "thrower.Explode"), 1);
}

}  // namespace
