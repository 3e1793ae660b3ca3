/*
 * Checks that methods can be called on components by name: at once, after a delay, or from another
 * thread. Components bind names to methods, and each call appends a line to one shared list, which
 * the tests compare with the expected order. A small object tree shows which components a message
 * reaches when sent to an object itself, up to its parents or down to its children. The list
 * outlives a single test, so it has to be cleared before the calls under test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using engine::Object;
using engine::Value;
using engine::World;

namespace {

std::vector<std::string> calls;

// Receives messages of each argument kind and records what arrived.
class Receiver : public engine::Component {
    ZK_COMPONENT(Receiver, engine::Component)
public:
    std::string label = "r";
    // A message finds a method by the text bound here, and the method's parameter type decides
    // which arguments it accepts.
    static void bind(engine::ClassBinder<Receiver>& b) {
        b.method("Ping", &Receiver::Ping)
            .method("TakeFloat", &Receiver::TakeFloat)
            .method("TakeInt", &Receiver::TakeInt)
            .method("TakeBool", &Receiver::TakeBool)
            .method("TakeString", &Receiver::TakeString)
            .method("TakeVector", &Receiver::TakeVector)
            .method("TakeObject", &Receiver::TakeObject);
    }
    void Ping() { calls.push_back(label + ".Ping"); }
    void TakeFloat(float f) { calls.push_back(label + ".TakeFloat " + std::to_string(f)); }
    void TakeInt(int i) { calls.push_back(label + ".TakeInt " + std::to_string(i)); }
    void TakeBool(bool b) { calls.push_back(label + ".TakeBool " + (b ? "true" : "false")); }
    void TakeString(const std::string& s) { calls.push_back(label + ".TakeString " + s); }
    void TakeVector(engine::Vec3 v) { calls.push_back(label + ".TakeVector " + std::to_string(v.y)); }
    // An empty handle is written as "none" instead of being followed.
    void TakeObject(engine::Handle<Object> o) { calls.push_back(label + ".TakeObject " + (o ? o->name() : "none")); }
};

// Binds a method of the same name as Receiver's, to show per-class tables.
class Other : public engine::Component {
    ZK_COMPONENT(Other, engine::Component)
public:
    static void bind(engine::ClassBinder<Other>& b) { b.method("Ping", &Other::Ping); }
    void Ping() { calls.push_back("other.Ping"); }
};

// Binds the name TakeInt to a method called something else, so the journal shows which table
// answered. Names it does not bind, such as Ping, are still found through Receiver's bindings.
class Derived : public Receiver {
    ZK_COMPONENT(Derived, Receiver)
public:
    static void bind(engine::ClassBinder<Derived>& b) { b.method("TakeInt", &Derived::TakeIntTwice); }
    void TakeIntTwice(int i) { calls.push_back(label + ".TakeIntTwice " + std::to_string(i)); }
};

// grand <- parent <- self -> kid
struct Tree {
    // The world owns the four objects below; the pointers are good for as long as this Tree
    // exists.
    World w;
    Object* grand;
    Object* parent;
    Object* self;
    Object* kid;
    Tree() {
        grand = &w.createObject("grand");
        parent = &w.createObject("parent", grand);
        self = &w.createObject("self", parent);
        kid = &w.createObject("kid", self);
        grand->addComponent<Receiver>().label = "grand";
        parent->addComponent<Other>();
        // Self carries two receivers, and messages reach them in the order they were added. The
        // expected lists therefore have "self" before "derived".
        self->addComponent<Receiver>().label = "self";
        self->addComponent<Derived>().label = "derived";
        kid->addComponent<Receiver>().label = "kid";
    }
};

// Picks the call made on `self`: sendMessage, sendMessageUpwards or broadcastMessage.
enum class Route { Own, Up, Down };

struct Case {
    const char* name;
    Route route;
    const char* method;
    // An empty Value stands for a message sent without an argument.
    Value arg;
    std::vector<std::string> expected;
};

// Upwards from self, Ping reaches self's two components, then Other on the parent, then grand, but
// not kid. Numbers convert both ways, with 2.9 cut to 2, whereas a bool is not taken as an int nor
// a string as a float. A mismatch skips the receiver and the sender sees no error.
TEST(CallsByName, RoutesArgumentsAndMismatches) {
    std::vector<Case> cases = {
        {"own components only, base binding inherited", Route::Own, "Ping", {}, {"self.Ping", "derived.Ping"}},
        {"upwards reaches every parent that binds it",
         Route::Up,
         "Ping",
         {},
         {"self.Ping", "derived.Ping", "other.Ping", "grand.Ping"}},
        {"down reaches the children", Route::Down, "Ping", {}, {"self.Ping", "derived.Ping", "kid.Ping"}},
        {"a derived binding replaces the base one",
         Route::Own,
         "TakeInt",
         7,
         {"self.TakeInt 7", "derived.TakeIntTwice 7"}},
        {"int converts to float",
         Route::Own,
         "TakeFloat",
         3,
         {"self.TakeFloat 3.000000", "derived.TakeFloat 3.000000"}},
        {"float converts to int", Route::Own, "TakeInt", 2.9f, {"self.TakeInt 2", "derived.TakeIntTwice 2"}},
        {"string to a float receiver is skipped", Route::Own, "TakeFloat", std::string("x"), {}},
        {"bool to an int receiver is skipped", Route::Own, "TakeInt", true, {}},
        {"no argument to a receiver that needs one is skipped", Route::Own, "TakeBool", {}, {}},
        {"a parameterless receiver ignores the argument", Route::Own, "Ping", 5, {"self.Ping", "derived.Ping"}},
        {"string", Route::Own, "TakeString", std::string("hi"), {"self.TakeString hi", "derived.TakeString hi"}},
        {"vector",
         Route::Own,
         "TakeVector",
         engine::Vec3(0, 2, 0),
         {"self.TakeVector 2.000000", "derived.TakeVector 2.000000"}},
        {"missing receiver is ignored", Route::Up, "Nobody", 1, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t;
        // Cleared after the tree is built and just before the one call that the case is about.
        calls.clear();
        if (c.route == Route::Own) t.self->sendMessage(c.method, c.arg);
        if (c.route == Route::Up) t.self->sendMessageUpwards(c.method, c.arg);
        if (c.route == Route::Down) t.self->broadcastMessage(c.method, c.arg);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(CallsByName, MismatchWritesOneDebugLinePerReceiver) {
    Tree t;
    engine::LogCapture log;
    t.self->sendMessage("TakeFloat", std::string("x"));
    // Both Receiver and Derived on self refuse the string, so one message gives two lines. It is
    // an assert because the next line reads the first entry.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "SendMessage TakeFloat: Receiver on self does not take a string argument");
}

TEST(CallsByName, ObjectHandleArgument) {
    Tree t;
    calls.clear();
    // Sent to kid, which has a single receiver, so just one line is expected.
    t.kid->sendMessage("TakeObject", engine::Handle<Object>(t.grand));
    EXPECT_EQ(calls, (std::vector<std::string>{"kid.TakeObject grand"}));
}

TEST(CallsByName, BroadcastSkipsInactiveChildren) {
    Tree t;
    // With kid active the same broadcast also gives kid.Ping, as the table above shows.
    t.kid->setActive(false);
    calls.clear();
    t.self->broadcastMessage("Ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"self.Ping", "derived.Ping"}));
}

TEST(CallsByName, ExternalMessagesFromAnyThreadArriveNextFrameInOrder) {
    World w;
    w.createObject("Bridge").addComponent<Receiver>().label = "bridge";
    calls.clear();
    std::thread a([&] { w.postExternalMessage("Bridge", "TakeString", "first"); });
    // Joining the first thread before the second starts fixes the order of the two posts, so the
    // order of arrival can be tested.
    a.join();
    std::thread b([&] { w.postExternalMessage("Bridge", "TakeString", "second"); });
    b.join();
    // No object has this name; the message is dropped at delivery without disturbing the others.
    w.postExternalMessage("Nobody", "TakeString", "lost");
    EXPECT_TRUE(calls.empty()) << "nothing runs off the main thread";
    w.step(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"bridge.TakeString first", "bridge.TakeString second"}));
}

// ---- Delayed calls ----

TEST(DelayedCalls, SeveralPendingCancelAndTimeScale) {
    World w;
    auto& r = w.createObject("o").addComponent<Receiver>();
    calls.clear();
    // Two calls of the same name wait side by side; the second does not replace the first.
    r.invoke("Ping", 0.1f);
    r.invoke("Ping", 0.2f);
    r.invoke("TakeInt", 0.15f, 4);
    EXPECT_TRUE(r.isInvoking("Ping"));
    // At 0.12 s the first Ping has run, while TakeInt at 0.15 and the second Ping at 0.2 are still
    // waiting.
    w.run(0.12f, 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Ping"}));
    // Cancelled by name before it is due. By 0.22 s the second Ping has run and nothing is left
    // pending.
    r.cancelInvoke("TakeInt");
    w.run(0.1f, 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Ping", "r.Ping"}));
    EXPECT_FALSE(r.isInvoking());

    // Paused game time holds game-time calls but not real-time ones.
    calls.clear();
    // The time scale is set through a static call and is not tied to this world, so it must be
    // back at 1 before the test ends or later tests would run with time stopped.
    engine::Time::setTimeScale(0);
    r.invoke("TakeInt", 0.05f, 1);
    r.invokeRealtime("TakeInt", 0.05f, 2);
    w.run(1.0f, 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.TakeInt 2"}));
    engine::Time::setTimeScale(1);
    // No game time passed during the pause, so the call still has its whole 0.05 s to wait, and
    // 0.06 s is enough.
    w.run(0.06f, 100);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.TakeInt 2", "r.TakeInt 1"}));
}

TEST(DelayedCalls, RepeatingAndDestroyedTargets) {
    World w;
    Object& o = w.createObject("o");
    auto& r = o.addComponent<Receiver>();
    calls.clear();
    r.invokeRepeating("Ping", 0.1f, 0.1f);
    // Calls fall due at 0.1, 0.2 and 0.3 s, which makes three by 0.35.
    w.run(0.35f, 100);
    EXPECT_EQ(calls.size(), 3u);
    w.destroy(o);
    // Left alone, the repetition would have fired about five more times in this half second.
    w.run(0.5f, 100);
    EXPECT_EQ(calls.size(), 3u) << "a destroyed target gets no more calls";
}

}  // namespace
