/*
 * Drives a World through loads, frames and teardown and checks which component hooks ran, and in
 * what order. Recorder and the small components defined here append strings to the global journal,
 * which the fixture empties before a test; a call to step runs a frame, and the journal or object
 * lookups are then compared with what is expected. The wide teardown test counts in a vector
 * instead. Several components create, destroy or disable others from inside a hook, because that
 * changes the world's objects while it is still working through them.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "Recorder.h"

using coretest::journal;
using coretest::Recorder;
using engine::Object;
using engine::World;

namespace {

Recorder& addRecorder(Object& o, std::string label) { return o.addComponent<Recorder>(std::move(label)); }

// Builds a parent with one child, unawake like a loader does, each with a recorder.
Object& buildPair(World& w, bool childActive = true) {
    // Made unawake, so adding the recorders below runs no hooks; the create and enable entries
    // appear only once the caller wakes the parent.
    Object& p = w.createObjectUnawake("p");
    Object& c = w.createObjectUnawake("c", &p);
    c.setActive(childActive);
    addRecorder(p, "p");
    addRecorder(c, "c");
    return p;
}

class Lifecycle : public ::testing::Test {
protected:
    // The journal is global and outlives a world, so entries from an earlier test's teardown could
    // still be in it.
    void SetUp() override { journal().clear(); }
    World world;
};

using Steps = std::vector<std::string>;

// One row of the table: act drives a fresh world, and expected is the whole journal afterwards, so
// a surplus hook fails the case just as a missing one does.
struct Case {
    const char* name;
    std::function<void(World&)> act;
    Steps expected;
};

TEST_F(Lifecycle, OrderOfHooksAcrossLoadInstantiateActivateAndDestroy) {
    std::vector<Case> cases = {
        {"load wakes the hierarchy before returning, starts on the first frame",
         [](World& w) {
             Object& p = buildPair(w);
             w.wake(p);
             journal().push_back("returned");
             w.step(0.01f);
         },
         {"p:create", "p:enable", "c:create", "c:enable", "returned", "p:start", "c:start"}},
        {"add to a live object runs create and enable at once",
         [](World& w) {
             Object& o = w.createObject("o");
             addRecorder(o, "a");
             journal().push_back("returned");
             w.step(0.01f);
         },
         {"a:create", "a:enable", "returned", "a:start"}},
        {"an inactive child is created only when first activated",
         [](World& w) {
             Object& p = buildPair(w, false);
             w.wake(p);
             w.step(0.01f);
             journal().push_back("activate");
             p.findChild("c")->setActive(true);
             w.step(0.01f);
         },
         {"p:create", "p:enable", "p:start", "activate", "c:create", "c:enable", "c:start"}},
        {"deactivate disables, reactivate enables without a second create or start",
         [](World& w) {
             Object& p = buildPair(w);
             w.wake(p);
             w.step(0.01f);
             p.setActive(false);
             p.setActive(true);
             w.step(0.01f);
         },
         {"p:create", "p:enable", "c:create", "c:enable", "p:start", "c:start", "p:disable", "c:disable", "p:enable",
          "c:enable"}},
        {"destroy waits for the end of the frame; the object is still found until then, but never starts",
         [](World& w) {
             Object& p = buildPair(w);
             w.wake(p);
             // Called after wake but before any step, so both recorders are enabled and due to
             // start; the expected list has no start entry for either.
             w.destroy(p);
             journal().push_back(w.find("p") ? "found" : "missing");
             w.step(0.01f);
             journal().push_back(w.find("p") ? "found" : "missing");
         },
         {"p:create", "p:enable", "c:create", "c:enable", "found", "p:disable", "p:destroy", "c:disable", "c:destroy",
          "missing"}},
        {"a component destroyed before its first frame never starts",
         [](World& w) {
             Object& o = w.createObject("o");
             auto& r = addRecorder(o, "a");
             w.destroy(r);
             w.step(0.01f);
         },
         {"a:create", "a:enable", "a:disable", "a:destroy"}},
        {"a disabled component is created but starts only once enabled",
         [](World& w) {
             Object& o = w.createObjectUnawake("o");
             auto& r = addRecorder(o, "a");
             // Disabled before the wake: create still runs then, while enable and start wait for
             // setEnabled(true).
             r.setEnabled(false);
             w.wake(o);
             w.step(0.01f);
             journal().push_back("enable");
             r.setEnabled(true);
             w.step(0.01f);
         },
         {"a:create", "enable", "a:enable", "a:start"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case. It is destroyed at the end of the loop body, after the
        // comparison, so its teardown entries come too late to affect this case and the next clear
        // drops them.
        World w;
        journal().clear();
        c.act(w);
        EXPECT_EQ(journal(), c.expected);
    }
}

TEST_F(Lifecycle, FramePhasesRunInOrderWithFixedStepsFromAccumulatedTime) {
    Object& o = world.createObject("o");
    auto& r = addRecorder(o, "a");
    world.step(0.01f);  // start; 0.01 s accumulated: no fixed step yet
    // Switched on only after the first step, and the journal cleared, so the create, enable and
    // start entries stay out of the frame sequence checked below.
    r.logFrames = true;
    journal().clear();
    world.step(0.03f);  // 0.04 s accumulated: two fixed steps
    EXPECT_EQ(journal(), (Steps{"a:physics", "a:physics", "a:frame", "a:late", "a:gui"}));

    journal().clear();
    // With a scale of zero the 0.5 s adds nothing to the fixed-step time, yet the frame, late and
    // gui hooks still run once.
    engine::Time::setTimeScale(0);
    world.step(0.5f);  // paused: no physics at all
    EXPECT_EQ(journal(), (Steps{"a:frame", "a:late", "a:gui"}));
}

class Ordered : public engine::Component {
    ZK_COMPONENT(Ordered, engine::Component)
public:
    // A lower order runs earlier; -100 puts this class ahead of those left at the default.
    static void bind(engine::ClassBinder<Ordered>& b) { b.order(-100); }
    void onFrame() override { journal().push_back("ordered"); }
};

class Plain : public engine::Component {
    ZK_COMPONENT(Plain, engine::Component)
public:
    void onFrame() override { journal().push_back("plain"); }
};

TEST_F(Lifecycle, ClassPriorityBeatsCreationOrder) {
    Object& o = world.createObject("o");
    o.addComponent<Plain>();
    // Added between the two Plain components, so running in creation order would give plain,
    // ordered, plain and fail.
    o.addComponent<Ordered>();
    o.addComponent<Plain>();
    world.step(0.01f);
    EXPECT_EQ(journal(), (Steps{"ordered", "plain", "plain"}));
}

TEST_F(Lifecycle, HandlesReadEmptyAfterDestroy) {
    Object& o = world.createObject("o");
    Object& child = world.createObject("child", &o);
    auto& r = addRecorder(child, "c");
    engine::Handle<Object> ho(o), hc(child);
    engine::Handle<Recorder> hr(r);
    // Only the parent is destroyed, yet the handles to its child and to the child's component must
    // empty as well.
    world.destroy(o);
    EXPECT_TRUE(ho && hc && hr) << "still there until the end of the frame";
    world.step(0.01f);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hr.get(), nullptr);
}

// Destroys its neighbour object at once in the middle of the frame loop, and
// its own object at the end of the frame.
class Killer : public engine::Component {
    ZK_COMPONENT(Killer, engine::Component)
public:
    Object* victim = nullptr;
    void onFrame() override {
        if (victim) world().destroyImmediate(*victim);
        // The object is gone as soon as destroyImmediate returns, so the raw pointer must not be
        // kept for another frame.
        victim = nullptr;
        world().destroy(object());
    }
};

TEST_F(Lifecycle, DestroyDuringFrameHooksIsSafe) {
    Object& a = world.createObject("a");
    Object& b = world.createObject("b");
    addRecorder(b, "b").logFrames = true;
    // The killer's object was created before b, so b goes while its own frame hook is still to
    // come in the same pass.
    a.addComponent<Killer>().victim = &b;
    world.step(0.01f);
    // A second frame after both objects are gone shows that the world no longer tries to run hooks
    // on them.
    world.step(0.01f);
    EXPECT_EQ(world.find("a"), nullptr);
    EXPECT_EQ(world.find("b"), nullptr);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "b:destroy"), 1);
}

TEST_F(Lifecycle, KeptObjectsSurviveSceneUnload) {
    Object& kept = world.createObject("kept");
    addRecorder(kept, "kept");
    world.keepAcrossLoads(kept);
    Object& gone = world.createObject("gone");
    addRecorder(gone, "gone");
    // Taken before createScene, which makes the new scene the active one; afterwards activeScene()
    // would name the wrong scene to unload.
    engine::Scene& old = world.activeScene();
    world.createScene("next");
    world.unloadScene(old);
    EXPECT_NE(world.find("kept"), nullptr);
    EXPECT_EQ(world.find("gone"), nullptr);
    EXPECT_EQ(world.activeScene().name, "next");
}

}  // namespace

// Leaves something behind when it goes: a new root object, or a child of its
// own (dying) object, as an effect spawned from a destroy hook would.
class Spawner : public engine::Component {
    ZK_COMPONENT(Spawner, engine::Component)
public:
    bool asChild = false;
    engine::Handle<Object>* spawned = nullptr;  // outlives this component
    void onDestroy() override {
        // As a child, the new object joins a parent that is already being destroyed; with a null
        // parent it becomes a root, which needs a scene that will outlast the unload.
        Object& o = world().createObject("spawned", asChild ? &object() : nullptr);
        addRecorder(o, "spawned");
        if (spawned) *spawned = o;
    }
};

// Objects made by destroy hooks must never outlive the scene or parent they
// were put in: each case then destroys or keeps the spawned object, which
// touches its scene and parent links.
TEST_F(Lifecycle, ObjectsMadeByDestroyHooksNeverDangle) {
    struct SpawnCase {
        const char* name;
        bool asChild;
        bool unloadActive;  // else destroy the spawner's object
    };
    for (const SpawnCase& k : std::vector<SpawnCase>{{"child of a destroyed object", true, false},
                                                     {"root made while the active scene unloads", false, true},
                                                     {"child made while the active scene unloads", true, true}}) {
        SCOPED_TRACE(k.name);
        journal().clear();
        World w;
        Object& o = w.createObject("o");
        auto& s = o.addComponent<Spawner>();
        s.asChild = k.asChild;
        engine::Handle<Object> spawned;
        s.spawned = &spawned;
        // This world has just its first scene, so unloading it also tests that a root made by the
        // hook still finds a scene to live in.
        if (k.unloadActive) w.unloadScene(w.activeScene());
        else w.destroyImmediate(o);
        // A spawned child goes with its dying parent; a spawned root lives on
        // in a scene that still exists.
        if (k.asChild) {
            EXPECT_FALSE(spawned);
            EXPECT_EQ(std::count(journal().begin(), journal().end(), "spawned:destroy"), 1);
        } else {
            // An ASSERT, because the lines below dereference the handle.
            ASSERT_TRUE(spawned);
            EXPECT_EQ(w.find("spawned"), spawned.get());
            w.keepAcrossLoads(*spawned);
            w.destroyImmediate(*spawned);
        }
        w.step(0.01f);
    }
}

// A kept object's destroy hook runs while the world goes, and may still make
// objects or read the active scene.
TEST_F(Lifecycle, DestroyHooksOfKeptObjectsRunWhileTheWorldGoes) {
    // Held by pointer so that the test can end the world itself and read the journal afterwards.
    auto w = std::make_unique<World>();
    Object& kept = w->createObject("kept");
    kept.addComponent<Spawner>();
    w->keepAcrossLoads(kept);
    w->createObject("plain");
    w.reset();
    // The object spawned by the kept object's hook is made during the world's own teardown, and
    // must still be destroyed, once.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "spawned:destroy"), 1);
}

// Takes a later root with it when it goes.
class RootTaker : public engine::Component {
    ZK_COMPONENT(RootTaker, engine::Component)
public:
    Object* victim = nullptr;
    void onDestroy() override {
        if (victim) world().destroyImmediate(*victim);
    }
};

TEST_F(Lifecycle, AnUnloadSurvivesADestroyHookThatDestroysALaterRoot) {
    Object& a = world.createObject("a");
    Object& b = world.createObject("b");
    addRecorder(b, "b");
    // The victim b is a later root of the same scene, so a's destroy hook removes it while the
    // unload still has it ahead.
    a.addComponent<RootTaker>().victim = &b;
    engine::Scene& old = world.activeScene();
    world.createScene("next");
    world.unloadScene(old);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "b:destroy"), 1);
    EXPECT_EQ(world.find("b"), nullptr);
}

namespace {

// Counts its own destroy hook; some take a later root with them or leave a
// child behind as they go, as the effects of a big level do.
class Counted : public engine::Component {
    ZK_COMPONENT(Counted, engine::Component)
public:
    std::vector<int>* destroyed = nullptr;
    int id = 0;
    // Followed without a check that the object still lives, so it must name a root that is torn
    // down later than this one.
    Object* takes = nullptr;
    bool spawnsChild = false;
    void onDestroy() override {
        // A count rather than a flag, so a hook that runs twice shows up as 2 instead of passing
        // unnoticed.
        ++(*destroyed)[static_cast<std::size_t>(id)];
        if (takes) world().destroyImmediate(*takes);
        if (spawnsChild) {
            // The new component keeps spawnsChild at false, so a spawned child makes no further
            // children and the teardown ends.
            auto& c = world().createObject("spawned", &object()).addComponent<Counted>();
            c.destroyed = destroyed;
            c.id = 0;  // slot 0 counts every spawned child
        }
    }
};

TEST(Teardown, AWideSceneUnloadsWithEveryDestroyHookRunOnce) {
    constexpr int kRoots = 20000;
    for (bool viaWorldEnd : {false, true}) {
        SCOPED_TRACE(viaWorldEnd ? "the world goes" : "the scene unloads");
        // Slot 0 is for spawned children; root i uses 1 + 2i and its kid 2 + 2i. The last root,
        // 19999, takes 39999 and its kid 40000, hence 2 * kRoots + 1 slots. The vector is declared
        // outside the block below because hooks write to it while the world goes.
        std::vector<int> destroyed(kRoots * 2 + 1, 0);
        int spawners = 0;
        {
            World w;
            engine::Scene& level = w.activeScene();
            std::vector<Counted*> roots;
            for (int i = 0; i < kRoots; ++i) {
                Object& r = w.createObject("root");
                auto& c = r.addComponent<Counted>();
                c.destroyed = &destroyed;
                c.id = 1 + 2 * i;
                auto& kid = w.createObject("kid", &r).addComponent<Counted>();
                kid.destroyed = &destroyed;
                kid.id = 2 + 2 * i;
                roots.push_back(&c);
            }
            // Root 0 takes root 7, root 97 takes root 104, and so on. No taken root is itself a
            // taker, as i + 7 is never a multiple of 97. Writing the bound as i + 7 < size keeps
            // the unsigned arithmetic from wrapping.
            for (std::size_t i = 0; i + 7 < roots.size(); i += 97) roots[i]->takes = &roots[i + 7]->object();
            // The loop also counts the spawners, which gives the number expected in slot 0.
            for (std::size_t i = 3; i < roots.size(); i += 101, ++spawners) roots[i]->spawnsChild = true;
            w.createScene("next");
            w.createObject("stays");
            if (!viaWorldEnd) {
                w.unloadScene(level);
                EXPECT_EQ(w.find("root"), nullptr);
                EXPECT_NE(w.find("stays"), nullptr);
                EXPECT_EQ(w.activeScene().name, "next");
                w.step(0.01f);
            }
        }
        EXPECT_EQ(destroyed[0], spawners) << "children made by destroy hooks go too";
        std::size_t wrong = 0;
        // Adds 1 for each slot that is not exactly 1, so a failure gives one total rather than up
        // to 40000 separate messages.
        for (std::size_t i = 1; i < destroyed.size(); ++i) wrong += destroyed[i] != 1;
        EXPECT_EQ(wrong, 0u) << "every other destroy hook ran exactly once";
    }
}

// The world calls a per-frame hook only on classes that replace it; a hook
// replaced in a base, or on a class made without the component macro (whose
// table is its base's), is still called.
class FrameInBase : public coretest::Recorder {
    ZK_COMPONENT(FrameInBase, coretest::Recorder)
};
class NoMacro : public engine::Component {
public:
    void onFrame() override { journal().push_back("nomacro:frame"); }
    void onGui() override { journal().push_back("nomacro:gui"); }
};
class OnlyLate : public engine::Component {
    ZK_COMPONENT(OnlyLate, engine::Component)
public:
    void onLateFrame() override { journal().push_back("onlylate:late"); }
};

TEST_F(Lifecycle, EachPerFrameHookReachesTheClassesThatReplaceIt) {
    Object& o = world.createObject("o");
    auto& inherited = o.addComponent<FrameInBase>();
    inherited.label = "base";
    inherited.logFrames = true;
    o.addComponent<NoMacro>();
    o.addComponent<OnlyLate>();
    world.step(0.01f);  // starts
    // The first step already ran frame hooks besides the starts; clearing here leaves exactly one
    // frame to count.
    journal().clear();
    world.step(0.01f);
    const auto has = [](const std::string& e) { return std::count(journal().begin(), journal().end(), e); };
    EXPECT_EQ(has("base:frame"), 1);
    EXPECT_EQ(has("base:late"), 1);
    EXPECT_EQ(has("base:gui"), 1);
    EXPECT_EQ(has("nomacro:frame"), 1);
    EXPECT_EQ(has("nomacro:gui"), 1);
    EXPECT_EQ(has("onlylate:late"), 1);
    // FrameInBase replaces no hook itself, so its flags must come from Recorder; OnlyLate must
    // carry the late flag and no other.
    EXPECT_EQ(FrameInBase::staticClass().frameHooks, engine::kAllFrameHooks);
    EXPECT_EQ(OnlyLate::staticClass().frameHooks, engine::kHookLateFrame);
}

TEST(Teardown, ManyRootsDestroyedInOneFrameLeaveTheOthersInOrder) {
    World w;
    std::vector<Object*> all;
    for (int i = 0; i < 1000; ++i) all.push_back(&w.createObject(std::to_string(i)));
    for (int i = 0; i < 1000; ++i)
        if (i % 3 != 0) w.destroy(*all[static_cast<std::size_t>(i)]);
    w.step(0.01f);
    const auto& roots = w.activeScene().roots;
    // Of 0 to 999, the multiples of 3 remain: 0, 3, ... 999, which is 334 names, so the root at
    // index i is called 3i. Index 5 is therefore "15", and the last one is "999".
    ASSERT_EQ(roots.size(), 334u);
    for (std::size_t i = 0; i < roots.size(); ++i) ASSERT_EQ(roots[i]->name(), std::to_string(3 * i));
    // What is left still moves about and goes as before.
    roots[5]->transform().setAsFirstSibling();
    EXPECT_EQ(w.activeScene().roots.front()->name(), "15");
    w.destroyImmediate(*w.activeScene().roots.back());
    EXPECT_EQ(w.activeScene().roots.size(), 333u);
    EXPECT_EQ(w.find("999"), nullptr);
}

}  // namespace

// Late-frame only, and ahead of every default-order component.
class EarlyLate : public engine::Component {
    ZK_COMPONENT(EarlyLate, engine::Component)
public:
    static void bind(engine::ClassBinder<EarlyLate>& b) { b.order(-100); }
    void onLateFrame() override { journal().push_back("early:late"); }
};

// In its first frame hook: makes a component that must run before the others,
// destroys one that comes later in the pass and disables another.
class Meddler : public engine::Component {
    ZK_COMPONENT(Meddler, engine::Component)
public:
    Object* victim = nullptr;
    coretest::Recorder* sleeper = nullptr;
    void onFrame() override {
        // With no victim there is nothing to do, which limits the meddling to the first frame.
        if (!victim) return;
        // Made during the frame pass, yet its late hook is expected in this same frame and ahead
        // of a's, because of its order of -100.
        world().createObject("early").addComponent<EarlyLate>();
        // The exchange empties victim before the object is destroyed, so the next frame returns
        // early instead of following a dead pointer.
        world().destroyImmediate(*std::exchange(victim, nullptr));
        // The sleeper was created after the meddler, so it is disabled before its turn and logs no
        // frame, late or gui entry in this frame.
        sleeper->setEnabled(false);
    }
};

TEST_F(Lifecycle, HookPassesKeepTheirOrderWhileAHookAddsDestroysAndDisables) {
    // A fixed step length of zero turns physics steps off, so the expected lists hold no physics
    // entries.
    world.clock().fixedDeltaTime = 0;  // frame hooks only
    addRecorder(world.createObject("a"), "a").logFrames = true;
    auto& meddler = world.createObject("m").addComponent<Meddler>();
    Object& c = world.createObject("c");
    addRecorder(c, "c").logFrames = true;
    auto& sleeper = addRecorder(world.createObject("d"), "d");
    sleeper.logFrames = true;
    meddler.victim = &c;
    meddler.sleeper = &sleeper;
    world.step(0.01f);  // starts, and the meddler's one frame
    EXPECT_EQ(journal(),
              (Steps{"a:create", "a:enable", "c:create", "c:enable", "d:create", "d:enable", "a:start", "c:start",
                     "d:start", "a:frame", "c:disable", "c:destroy", "d:disable", "early:late", "a:late", "a:gui"}));
    journal().clear();
    // Enabled again, d runs after a as before, in its old place, and gets an enable entry but no
    // second start.
    sleeper.setEnabled(true);
    world.step(0.01f);
    EXPECT_EQ(journal(), (Steps{"d:enable", "a:frame", "d:frame", "early:late", "a:late", "d:late", "a:gui", "d:gui"}));
}
