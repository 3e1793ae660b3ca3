#pragma once
// The world: scenes of objects, the frame, the two clocks, delayed calls,
// routines, and the engine systems (physics, animation, UI...) that hook into
// the frame.
//
// The frame, in order: input (systems' beginFrame) → external messages →
// fixed steps (0.02 s each, as many as the accumulated game time needs: the
// physics-step hooks, the physics, contacts, physics-step routines) → frame
// hooks → delayed calls that are due → routines → systems' afterFrame
// (animation) → late-frame hooks → GUI pass → end-of-frame routines →
// destroys → scene switch.
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/HandOffQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class World;

// A loaded scene: its name, build index and root objects in order.
class Scene {
public:
    std::string name;
    int buildIndex = -1;
    // In order. While a teardown runs (an unload, or the end-of-frame
    // destroys) an entry of an object already gone is left empty rather than
    // closed up, so taking N roots away costs N, not N squared: code run from
    // destroy hooks that walks this list skips null entries.
    std::vector<Object*> roots;
    bool keepAlive = false;  // the scene of objects kept across loads

private:
    friend class World;
    bool holes_ = false;  // some entries of roots are empty
};

// An engine service that takes part in the frame. Created on first use with
// World::system<T>() and destroyed with the world, in reverse order.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}               // input
    virtual void physicsStep(float /*dt*/) {}  // after the physics-step hooks
    virtual void afterPhysicsStep() {}         // contacts
    virtual void afterFrameHooks() {}          // animation, audio, agents
    virtual void gui() {}                      // before components' GUI hooks
    virtual void endFrame() {}
    // Called before an object's memory goes (its components are already destroyed).
    virtual void objectDestroyed(Object& /*o*/) {}
    virtual void componentDestroyed(Component& /*c*/) {}
};

struct Clock {
    double time = 0;      // game time, seconds
    float deltaTime = 0;  // game delta of this frame (fixed delta inside a fixed step)
    float smoothDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is clamped
    double fixedTime = 0;
    double realtime = 0;  // real seconds since the world started
    float unscaledDeltaTime = 0;
    double levelLoadTime = 0;  // game time when the active scene was loaded
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in (the most recently made one that still lives).
    static World& current();
    static World* currentOrNull();

    // ---- Objects ----
    // A new, active object at the root of the active scene; hooks run at once
    // for components added to it.
    Object& createObject(std::string name = "New Object", Object* parent = nullptr);
    // For loaders: the object's components get no hooks until wake(root).
    Object& createObjectUnawake(std::string name, Object* parent = nullptr);
    // Runs the created and enabled hooks of a freshly built hierarchy (before
    // returning) and queues their start.
    void wake(Object& root);

    // Destroy takes effect at the end of the frame (or after delaySeconds of
    // game time); until then the object is still found.
    void destroy(Object& o, float delaySeconds = 0);
    void destroy(Component& c);
    // Destroys now, running the hooks; for unloading and tests.
    void destroyImmediate(Object& o);

    // Keeps a root object (and its children) alive across scene loads.
    void keepAcrossLoads(Object& o);

    // ---- Lookup (active objects only, hierarchy order) ----
    Object* findWithTag(std::string_view tag);
    std::vector<Object*> findAllWithTag(std::string_view tag);
    // By name, or by path "a/b/c" from a root.
    Object* find(std::string_view nameOrPath);
    // Every object of every loaded scene, parents before children.
    std::vector<Object*> allObjects(bool includeInactive = true);
    template <class T>
    T* findComponent(bool includeInactive = false) {
        T* found = nullptr;
        findFirst(includeInactive, [&](const Object& o) { return (found = o.getComponent<T>()) != nullptr; });
        return found;
    }
    // The first object, in the order of allObjects, for which pred holds.
    // Walks the scenes in place: lookups made every frame allocate nothing.
    template <class Pred>
    Object* findFirst(bool includeInactive, Pred&& pred) {
        for (auto& s : scenes_)
            if (!s->keepAlive)
                for (Object* r : s->roots)
                    if (Object* o = r ? r->findInHierarchy(includeInactive, pred) : nullptr) return o;
        for (Object* r : keepAlive_->roots)
            if (Object* o = r ? r->findInHierarchy(includeInactive, pred) : nullptr) return o;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) {
        std::vector<T*> out;
        for (Object* o : allObjects(includeInactive))
            for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }

    // ---- Scenes ----
    Scene& activeScene() { return *active_; }
    Scene& keepAliveScene() { return *keepAlive_; }
    // Makes a new empty scene the active one (the old active scene stays
    // loaded until unloadScene).
    Scene& createScene(std::string name, int buildIndex = -1);
    // Destroys every object of the scene now, with their hooks.
    void unloadScene(Scene& s);
    // Runs fn at the end of the current frame (after destroys).
    void atSceneSwitch(std::function<void()> fn);
    void markLevelLoaded() { clock_.levelLoadTime = clock_.time; }

    // ---- Frame ----
    // Advances the world by realSeconds of wall time.
    void step(float realSeconds);
    // Steps frames of 1/fps until `seconds` of real time have passed.
    void run(float seconds, float fps = 60.0f);
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    // ---- Parking ----
    // Takes a component off the per-frame hook lists (frame, physics step,
    // late frame, GUI) until it is resumed: one with nothing to do until
    // something stirs it costs nothing meanwhile. Resumed, it runs where it
    // ran before in run order, from the hook pass under way when that has not
    // reached its place yet. With resumeAt (fixed time, seconds) it is
    // resumed at the latest before the first physics step whose fixed time
    // has reached it.
    void park(Component& c, double resumeAt = std::numeric_limits<double>::infinity());
    void resume(Component& c);
    // Resumes every parked component of o.
    void resumeParked(Object& o);

    // ---- Calls by name ----
    // A message from outside the game (the phone's side): from any thread;
    // delivered on the main thread at the start of the next frame to the
    // active object with that name. Returns false if nothing was queued.
    void postExternalMessage(std::string objectName, std::string method, std::string arg);

    // ---- Systems ----
    template <class T>
    T& system() {
        if (System* s = systemAt(typeid(T))) return static_cast<T&>(*s);
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        systemTypes_.push_back(&typeid(T));
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* findSystem() {
        return static_cast<T*>(systemAt(typeid(T)));
    }

    // ---- Internal: used by Component and Object ----
    void addInvoke(Component& c, NameId method, float delay, float repeat, bool realtime, const Value& arg);
    void cancelInvoke(Component& c, NameId method, bool all);
    bool isInvoking(const Component& c, NameId method, bool any) const;
    void startRoutine(Component& c, NameId name, Routine r);
    void stopRoutines(Component& c, NameId name, bool all);
    void stopRoutinesOf(Object& o);  // on deactivation of o's hierarchy
    bool isRoutineRunning(const Component& c, NameId name) const;
    void componentEnabledChanged(Component& c);
    std::uint64_t nextSeq() { return ++seq_; }

private:
    // The system of that type, or null.
    System* systemAt(const std::type_info& type) const {
        for (std::size_t i = 0; i < systemTypes_.size(); ++i)
            if (systemTypes_[i] == &type) return systems_[i].get();
        // The same type seen through another library's type_info.
        for (std::size_t i = 0; i < systemTypes_.size(); ++i)
            if (*systemTypes_[i] == type) return systems_[i].get();
        return nullptr;
    }

    struct Invoke {
        Handle<Component> target;
        NameId method;
        Value arg;
        double due;
        float repeat;  // 0: once
        bool realtime;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Handle<Component> owner;
        NameId name;
        std::vector<Routine::Handle> stack;  // the running routine and its nested children
        bool stopped = false;
        bool running = false;
    };
    struct TimedDestroy {
        Handle<Object> target;
        double due;
    };
    struct ExternalMessage {
        std::string object, method, arg;
    };
    struct TimedResume {
        Handle<Component> target;
        double due;  // fixed time
    };
    // The hook pass under way over one list: the index of the next to run
    // and the one running (or last run). Parking and resuming keep them in
    // step with the list, so a pass runs nobody twice and misses nobody.
    struct HookPass {
        std::size_t next = 0;
        const Component* current = nullptr;
        bool on = false;
    };

    Object& makeObject(std::string name, Object* parent, bool awake);
    void wakeHierarchy(Object& o);
    void activateComponents(Object& o);    // create and enable, for a newly active hierarchy
    void deactivateComponents(Object& o);  // disable and stop routines
    void createComponent(Component& c);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void destroyNow(Object& o);
    void destroyRoots(Scene& s);
    void destroyComponentNow(Component& c);
    void eraseObject(Object& o);
    void addRoot(Scene& s, Object& o);
    void unlinkFromParent(Object& o);  // from its parent's children or its scene's roots
    void closeUpRoots(Scene& s);       // drops the empty entries
    void closeUpAllRoots();
    static bool runsBefore(const Component* a, const Component* b);  // class order, then creation
    // Sorts by runsBefore; `get` gives an item's component (never null).
    template <class T, class Get>
    static void sortByRunOrder(std::vector<T>& items, Get get);
    void mergePending();
    void runStarts();
    // Calls one per-frame hook on every started live component whose class
    // replaces it (which: its FrameHook bit).
    void runHooks(void (Component::*hook)(), std::uint8_t which, const char* name);
    void insertHook(std::size_t list, Component& c);
    void removeHook(std::size_t list, const Component& c);
    void resumeDue();  // the timed resumes whose fixed time has come
    void runInvokes();
    void advanceRoutines(WaitKind phase);
    bool resumeRoutine(RoutineEntry& e);  // false once finished
    void reportRoutineFailure(const RoutineEntry& e, std::exception_ptr failure);
    bool waitSatisfied(const Routine::promise_type& p, WaitKind phase) const;
    void compactRoutines();
    void fixedStep();
    void deliverExternalMessages();
    void processDestroys();
    void collect(Object& o, std::vector<Object*>& out, bool includeInactive);

    friend class Object;
    friend class Component;
    friend class Transform;

    Clock clock_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* keepAlive_ = nullptr;
    std::vector<std::unique_ptr<Object>> objects_;  // each knows its place (Object::index_)

    // Per frame hook (by FrameHook bit: frame, physics step, late frame,
    // GUI), the components whose class replaces it, by (order, seq). Dead
    // ones leave at the next merge; disabled ones stay and are stepped over.
    std::array<std::vector<Component*>, 4> hookLists_;
    std::vector<Component*> pending_;            // created since the last merge
    std::vector<Handle<Component>> startQueue_;  // handles: a queued component may die first
    std::array<HookPass, 4> hookPasses_;
    bool liveDirty_ = false;                             // some entries of the hook lists are dead
    std::vector<std::unique_ptr<Component>> graveyard_;  // destroyed, freed at the next merge

    std::vector<Invoke> invokes_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<TimedResume> timedResumes_;
    double nextResume_ = std::numeric_limits<double>::infinity();  // the earliest due
    std::vector<std::function<void()>> sceneSwitches_;

    HandOffQueue<ExternalMessage> external_;

    std::vector<std::unique_ptr<System>> systems_;
    // The type of each of systems_, in step. Code asks for systems many
    // times a frame: comparing a handful of type_info addresses is cheaper
    // than hashing a type's name for a map.
    std::vector<const std::type_info*> systemTypes_;

    std::uint64_t seq_ = 0;
    World* previous_ = nullptr;
    int teardown_ = 0;  // > 0 while destroys run: roots taken away leave empty entries
};

// The clocks of the current world.
struct Time {
    static double time() {
        return World::current().clock().inFixedStep ? World::current().clock().fixedTime
                                                    : World::current().clock().time;
    }
    static float deltaTime() { return World::current().clock().deltaTime; }
    static float smoothDeltaTime() { return World::current().clock().smoothDeltaTime; }
    static float fixedDeltaTime() { return World::current().clock().fixedDeltaTime; }
    static void setFixedDeltaTime(float d) { World::current().clock().fixedDeltaTime = d; }
    static float timeScale() { return World::current().clock().timeScale; }
    static void setTimeScale(float s) { World::current().clock().timeScale = s < 0 ? 0 : s; }
    static double realtimeSinceStartup() { return World::current().clock().realtime; }
    static float unscaledDeltaTime() { return World::current().clock().unscaledDeltaTime; }
    static double timeSinceLevelLoad() { return time() - World::current().clock().levelLoadTime; }
    static std::uint64_t frameCount() { return World::current().clock().frameCount; }
};

}  // namespace engine
