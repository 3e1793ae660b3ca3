#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    object_->world().componentEnabledChanged(*this);
}

void Component::sendMessage(std::string_view method, const Value& arg) const { object_->sendMessage(method, arg); }
void Component::sendMessageUpwards(std::string_view method, const Value& arg) const {
    object_->sendMessageUpwards(method, arg);
}
void Component::broadcastMessage(std::string_view method, const Value& arg) const {
    object_->broadcastMessage(method, arg);
}

void Component::invoke(std::string_view method, float delay, const Value& arg) {
    world().addInvoke(*this, internName(method), delay, 0, false, arg);
}
void Component::invokeRealtime(std::string_view method, float delay, const Value& arg) {
    world().addInvoke(*this, internName(method), delay, 0, true, arg);
}
void Component::invokeRepeating(std::string_view method, float delay, float repeat) {
    world().addInvoke(*this, internName(method), delay, repeat > 0 ? repeat : 0.0001f, false, {});
}
void Component::cancelInvoke(std::string_view method) { world().cancelInvoke(*this, internName(method), false); }
void Component::cancelInvoke() { world().cancelInvoke(*this, 0, true); }
bool Component::isInvoking(std::string_view method) const {
    return world().isInvoking(*this, internName(method), false);
}
bool Component::isInvoking() const { return world().isInvoking(*this, 0, true); }

void Component::startRoutine(std::string_view name, const Value& arg) {
    NameId id = internName(name);
    const Method* m = classInfo().findMethod(id);
    if (!m || !m->routine) {
        Log::warning(Log::join("startRoutine: ", classInfo().name, " has no routine named ", name));
        return;
    }
    world().startRoutine(*this, id, m->routine(*this, arg));
}
void Component::startRoutine(std::string_view name, Routine r) { world().startRoutine(*this, internName(name), std::move(r)); }
void Component::startRoutine(Routine r) { world().startRoutine(*this, internName(""), std::move(r)); }
void Component::stopRoutine(std::string_view name) { world().stopRoutines(*this, internName(name), false); }
void Component::stopAllRoutines() { world().stopRoutines(*this, 0, true); }
bool Component::isRoutineRunning(std::string_view name) const {
    return world().isRoutineRunning(*this, internName(name));
}

}  // namespace engine
