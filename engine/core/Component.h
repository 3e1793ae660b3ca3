#pragma once
// The base of every component. Hooks are called by the world in this order
// within a frame: physics step (with contacts), frame, late frame, GUI pass.
// onCreate runs inside the load or instantiate that made the component (or at
// first activation for an inactive object), onStart before its first frame.
// A hook or bound method that throws is logged with the object's path and
// that one call is skipped; the frame goes on (engine/core/Calls.h).
#include <string>
#include <string_view>

#include "engine/core/ClassInfo.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Tracked {
public:
    using Super = void;
    static const ClassInfo& staticClass();
    virtual const ClassInfo& classInfo() const { return staticClass(); }
    // The same table without the virtual call, for the hot paths (read once
    // the component is on an object).
    const ClassInfo& classTable() const { return class_ ? *class_ : classInfo(); }

    Component() = default;
    ~Component() override = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // True between onEnable and onDisable: enabled on an object active in hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroyed() const { return destroyPending_; }
    // Off the per-frame hook lists for now (World::park).
    bool isParked() const { return parked_; }

    // Typed lookups on the owning object.
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // Calls by name on the owning object. Every call by name takes the name
    // as an id (a Name constant for names written in code) or as text (for
    // names read from data; interned at each call).
    void sendMessage(NameId method, const Value& arg = {}) const;
    void sendMessage(std::string_view method, const Value& arg = {}) const { sendMessage(internName(method), arg); }
    void sendMessageUpwards(NameId method, const Value& arg = {}) const;
    void sendMessageUpwards(std::string_view method, const Value& arg = {}) const {
        sendMessageUpwards(internName(method), arg);
    }
    void broadcastMessage(NameId method, const Value& arg = {}) const;
    void broadcastMessage(std::string_view method, const Value& arg = {}) const {
        broadcastMessage(internName(method), arg);
    }

    // Delayed calls by name on this component. Several of one name may be
    // pending. A name the class does not bind is refused at once with a
    // warning (nothing is queued).
    void invoke(NameId method, float delaySeconds, const Value& arg = {});
    void invoke(std::string_view method, float delaySeconds, const Value& arg = {}) {
        invoke(internName(method), delaySeconds, arg);
    }
    void invokeRealtime(NameId method, float delaySeconds, const Value& arg = {});
    void invokeRealtime(std::string_view method, float delaySeconds, const Value& arg = {}) {
        invokeRealtime(internName(method), delaySeconds, arg);
    }
    void invokeRepeating(NameId method, float delaySeconds, float repeatSeconds);
    void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
        invokeRepeating(internName(method), delaySeconds, repeatSeconds);
    }
    void cancelInvoke(NameId method);
    void cancelInvoke(std::string_view method) { cancelInvoke(internName(method)); }
    void cancelInvoke();  // all of this component's
    bool isInvoking(NameId method) const;
    bool isInvoking(std::string_view method) const { return isInvoking(internName(method)); }
    bool isInvoking() const;

    // Routines owned by this component. startRoutine(name) starts a bound method
    // that returns a Routine (a name the class does not bind that way is
    // refused at once with a warning); startRoutine(name, routine) runs the
    // given one under that name. stopRoutine stops every running routine of
    // the name.
    void startRoutine(NameId name, const Value& arg = {});
    void startRoutine(std::string_view name, const Value& arg = {}) { startRoutine(internName(name), arg); }
    void startRoutine(NameId name, Routine routine);
    void startRoutine(std::string_view name, Routine routine) { startRoutine(internName(name), std::move(routine)); }
    void startRoutine(Routine routine);  // anonymous: stopped only with all
    void stopRoutine(NameId name);
    void stopRoutine(std::string_view name) { stopRoutine(internName(name)); }
    void stopAllRoutines();
    bool isRoutineRunning(NameId name) const;
    bool isRoutineRunning(std::string_view name) const { return isRoutineRunning(internName(name)); }

    // Lifecycle hooks.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onLateFrame() {}
    virtual void onGui() {}
    virtual void onDestroy() {}

    // Contacts, delivered after each physics step.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

private:
    friend class Object;
    friend class World;

    Object* object_ = nullptr;
    const ClassInfo* class_ = nullptr;  // set when attached
    std::uint64_t seq_ = 0;             // creation order
    int order_ = 0;                     // cached class order
    bool enabled_ = true;
    bool created_ = false;
    // The per-frame hooks the world calls on it (FrameHook bits), taken from
    // its class when it is created.
    std::uint8_t frameHooks_ = 0xFF;
    bool started_ = false;
    bool live_ = false;  // onEnable called, onDisable not yet
    bool destroyPending_ = false;
    bool startQueued_ = false;
    bool dead_ = false;         // destroyed; waiting to be freed
    bool parked_ = false;       // off the hook lists until resumed
    bool hadRoutines_ = false;  // started one at some time
    bool hadInvokes_ = false;   // asked for a delayed call at some time
};

}  // namespace engine

#include "engine/core/Object.h"
