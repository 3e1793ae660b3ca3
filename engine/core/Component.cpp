/*
 * Passes a component's requests on to its owning object (messages, transform, name) or to that
 * object's world (delayed calls, routines, enabled changes). Both are reached through object_,
 * which starts null, so the component must be attached to an object first. Starting a routine by
 * name is the one request that runs a bound method here before the world is told.
 */
#include "engine/core/Component.h"

#include "engine/core/Calls.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the world is told, since the call passes only the component and no new value.
    enabled_ = on;
    object_->world().componentEnabledChanged(*this);
}

void Component::sendMessage(NameId method, const Value& arg) const { object_->sendMessage(method, arg); }
void Component::sendMessageUpwards(NameId method, const Value& arg) const { object_->sendMessageUpwards(method, arg); }
void Component::broadcastMessage(NameId method, const Value& arg) const { object_->broadcastMessage(method, arg); }

void Component::invoke(NameId method, float delay, const Value& arg) {
    world().addInvoke(*this, method, delay, 0, false, arg);
}
void Component::invokeRealtime(NameId method, float delay, const Value& arg) {
    world().addInvoke(*this, method, delay, 0, true, arg);
}
void Component::invokeRepeating(NameId method, float delay, float repeat) {
    // One-shot calls pass a repeat of 0, so an interval of 0 or less becomes 0.0001 to stay a
    // repeating call.
    world().addInvoke(*this, method, delay, repeat > 0 ? repeat : 0.0001f, false, {});
}
void Component::cancelInvoke(NameId method) { world().cancelInvoke(*this, method, false); }
// The true flag selects all names; the 0 only fills the name's place.
void Component::cancelInvoke() { world().cancelInvoke(*this, 0, true); }
bool Component::isInvoking(NameId method) const { return world().isInvoking(*this, method, false); }
bool Component::isInvoking() const { return world().isInvoking(*this, 0, true); }

void Component::startRoutine(NameId name, const Value& arg) {
    const Method* m = classInfo().findMethod(name);
    // A method that is bound, but not as a routine, is refused too.
    if (!m || !m->routine) {
        Log::warning(Log::join("startRoutine: ", classInfo().name, " on ", objectPath(*object_),
                               " has no routine named ", nameText(name)));
        return;
    }
    Routine r;
    // If the method throws, r was never filled, so nothing is handed to the world.
    if (!guardedCall(*this, nameText(name), [&] { r = m->routine(*this, arg); })) return;
    world().startRoutine(*this, name, std::move(r));
}
void Component::startRoutine(NameId name, Routine r) { world().startRoutine(*this, name, std::move(r)); }
void Component::startRoutine(Routine r) {
    static const Name anonymous("");
    world().startRoutine(*this, anonymous, std::move(r));
}
void Component::stopRoutine(NameId name) { world().stopRoutines(*this, name, false); }
void Component::stopAllRoutines() { world().stopRoutines(*this, 0, true); }
bool Component::isRoutineRunning(NameId name) const { return world().isRoutineRunning(*this, name); }

}  // namespace engine
