#pragma once
// The base of every component. Hooks are called by the world in this order
// within a frame: physics step (with contacts), frame, late frame, GUI pass.
// onCreate runs inside the load or instantiate that made the component (or at
// first activation for an inactive object), onStart before its first frame.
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

    // Typed lookups on the owning object.
    template <class T> T* getComponent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;

    // Calls by name on the owning object.
    void sendMessage(std::string_view method, const Value& arg = {}) const;
    void sendMessageUpwards(std::string_view method, const Value& arg = {}) const;
    void broadcastMessage(std::string_view method, const Value& arg = {}) const;

    // Delayed calls by name on this component. Several of one name may be pending.
    void invoke(std::string_view method, float delaySeconds, const Value& arg = {});
    void invokeRealtime(std::string_view method, float delaySeconds, const Value& arg = {});
    void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();  // all of this component's
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    // Routines owned by this component. startRoutine(name) starts a bound method
    // that returns a Routine; startRoutine(name, routine) runs the given one
    // under that name. stopRoutine stops every running routine of the name.
    void startRoutine(std::string_view name, const Value& arg = {});
    void startRoutine(std::string_view name, Routine routine);
    void startRoutine(Routine routine);  // anonymous: stopped only with all
    void stopRoutine(std::string_view name);
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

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
    std::uint64_t seq_ = 0;  // creation order
    int order_ = 0;          // cached class order
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;  // onEnable called, onDisable not yet
    bool destroyPending_ = false;
    bool startQueued_ = false;
    bool dead_ = false;  // destroyed; waiting to be freed
};

}  // namespace engine

#include "engine/core/Object.h"
