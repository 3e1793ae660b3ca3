/*
 * Runs an AnimatorController as a state machine for one object. setController builds the run-time
 * data: values_ has one slot per controller parameter and layers_ one run per layer, both in the
 * controller's order, so an index into the controller is also an index into them. While enabled,
 * the component is listed with AnimSystem. Each update steps the layers in order; stepLayer
 * advances time and picks transitions through exitReached and holds, which read the slots that the
 * setters write. Parameter values are shared by the layers, so a trigger consumed by one layer is
 * gone for those after it.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

ZK_REGISTER_COMPONENT(Animator)

namespace {
const char* typeName(ParameterType t) {
    switch (t) {
        case ParameterType::Float: return "float";
        case ParameterType::Int: return "int";
        case ParameterType::Bool: return "bool";
        case ParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

void Animator::bind(ClassBinder<Animator>& b) {
    b.field("controller", &Animator::controller);
    b.field("speed", &Animator::speed);
}

void Animator::onCreate() {
    // Layers already present mean setController has run before; starting over would throw away the
    // parameter values and states set since.
    if (controller && layers_.empty()) setController(controller);
}

void Animator::onEnable() { world().system<AnimSystem>().animators().add(*this); }

void Animator::onDisable() {
    // findSystem can return null, in which case there is no list to leave.
    if (AnimSystem* sys = world().findSystem<AnimSystem>()) sys->animators().remove(*this);
}

bool Animator::setController(std::shared_ptr<AnimatorController> c) {
    // Cleared before anything can fail, so with a null or refused controller layerCount() is 0 and
    // the layer calls take their out-of-range paths. Emptying warned_ lets the new controller warn
    // afresh.
    values_.clear();
    layers_.clear();
    warned_.clear();
    controller = std::move(c);
    if (!controller) return true;
    std::string error;
    if (!controller->finished() && !controller->finish(error)) {
        // Logged before the reset, since the message reads the controller's path.
        Log::error(Log::join("Animator on ", object().name(), ": bad controller ", controller->path, ": ", error));
        controller.reset();
        return false;
    }
    for (const AnimatorParameter& p : controller->parameters) {
        // The single float default fills all three members: 2.6 gives f = 2.6, i = 3 and b = true.
        // Later writes change only the member that belongs to the parameter's type.
        Slot s;
        s.f = p.defaultValue;
        s.i = static_cast<int>(std::lround(p.defaultValue));
        s.b = p.defaultValue != 0;
        values_.push_back(s);
    }
    for (const AnimatorLayerDef& l : controller->layers) {
        LayerRun r;
        r.current = l.defaultIndex;
        // The step does not use the weight; it is kept for layerWeight and setLayerWeight, which
        // clamps to the same range.
        r.weight = std::clamp(l.weight, 0.0f, 1.0f);
        layers_.push_back(r);
    }
    return true;
}

// ---- Parameters ---------------------------------------------------------------------

// Names go through their ids, so both ways of naming a parameter share one path.
void Animator::setFloat(std::string_view n, float v) { setFloat(parameterId(n), v); }
float Animator::getFloat(std::string_view n) const { return getFloat(parameterId(n)); }
void Animator::setInteger(std::string_view n, int v) { setInteger(parameterId(n), v); }
int Animator::getInteger(std::string_view n) const { return getInteger(parameterId(n)); }
void Animator::setBool(std::string_view n, bool v) { setBool(parameterId(n), v); }
bool Animator::getBool(std::string_view n) const { return getBool(parameterId(n)); }
void Animator::setTrigger(std::string_view n) { setTrigger(parameterId(n)); }
void Animator::resetTrigger(std::string_view n) { resetTrigger(parameterId(n)); }

void Animator::setFloat(int id, float v) {
    // A null slot means the write is dropped; slot has dealt with the warning. The other setters
    // work the same way.
    if (Slot* s = slot(id, ParameterType::Float, false)) s->f = v;
}
float Animator::getFloat(int id) const {
    const Slot* s = slot(id, ParameterType::Float, true);
    return s ? s->f : 0.0f;
}
void Animator::setInteger(int id, int v) {
    if (Slot* s = slot(id, ParameterType::Int, false)) s->i = v;
}
int Animator::getInteger(int id) const {
    const Slot* s = slot(id, ParameterType::Int, true);
    return s ? s->i : 0;
}
void Animator::setBool(int id, bool v) {
    if (Slot* s = slot(id, ParameterType::Bool, false)) s->b = v;
}
bool Animator::getBool(int id) const {
    const Slot* s = slot(id, ParameterType::Bool, true);
    return s && s->b;
}
void Animator::setTrigger(int id) {
    // Stays set until a transition that tests it is taken, resetTrigger clears it or setController
    // starts over. Setting it twice before then counts once.
    if (Slot* s = slot(id, ParameterType::Trigger, false)) s->b = true;
}
void Animator::resetTrigger(int id) {
    if (Slot* s = slot(id, ParameterType::Trigger, false)) s->b = false;
}

// The value of a parameter of the wanted type, or nullptr after one warning
// per parameter. A trigger reads as a bool.
const Animator::Slot* Animator::slot(int id, ParameterType want, bool reading) const {
    if (controller)
        for (std::size_t i = 0; i < controller->parameters.size(); ++i) {
            const AnimatorParameter& p = controller->parameters[i];
            if (p.id != id) continue;
            // Only reading is relaxed: getBool works on a trigger, while setBool on one is
            // refused. Numbers are not converted, so getInteger on a float parameter warns and
            // gives 0.
            if (p.type == want || (reading && want == ParameterType::Bool && p.type == ParameterType::Trigger))
                return &values_[i];
            warnOnce(id, Log::join("parameter ", p.name, " is of type ", typeName(p.type), ", not ", typeName(want)));
            return nullptr;
        }
    std::string label;
    // nameText throws for an id it does not know. Catching that here keeps a bad id down to a
    // warning instead of an exception out of a getter or setter.
    try {
        label = nameText(static_cast<NameId>(id));
    } catch (const std::out_of_range&) {  // an id that no name ever gave
        label = "#" + std::to_string(id);
    }
    warnOnce(id, "no parameter " + label);
    return nullptr;
}

Animator::Slot* Animator::slot(int id, ParameterType want, bool reading) {
    // The cast is sound because this overload is reached only through a non-const Animator, which
    // owns the slots.
    return const_cast<Slot*>(static_cast<const Animator*>(this)->slot(id, want, reading));
}

void Animator::warnOnce(int id, const std::string& what) const {
    // Keyed by id alone, so after one warning about a parameter, a different mistake with the same
    // id stays silent. warned_ is mutable so that const getters can record it.
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    Log::warning(Log::join("Animator on ", object().name(), ": ", what));
}

// ---- Layers and states ------------------------------------------------------------

int Animator::layerIndex(std::string_view name) const {
    if (!controller) return -1;
    for (std::size_t i = 0; i < controller->layers.size(); ++i)
        if (controller->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::layerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::setLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        Log::warning(Log::join("Animator on ", object().name(), ": no layer ", layer));
        return;
    }
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::info(std::size_t layer, int state, double time) const {
    // Unchecked indexing: callers must have tested the layer and pass a real state index, not the
    // -1 of an idle next.
    const AnimatorStateDef& s = controller->layers[layer].states[static_cast<std::size_t>(state)];
    // The names in the result are views, so they must not be kept beyond the controller's state
    // definitions.
    return {s.fullName, s.name, static_cast<float>(time), s.length, s.loop};
}

AnimatorStateInfo Animator::currentState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& r = layers_[static_cast<std::size_t>(layer)];
    return info(static_cast<std::size_t>(layer), r.current, r.time);
}

AnimatorStateInfo Animator::nextState(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& r = layers_[static_cast<std::size_t>(layer)];
    if (r.next < 0) return {};
    return info(static_cast<std::size_t>(layer), r.next, r.nextTime);
}

bool Animator::isInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].next >= 0;
}

bool Animator::play(std::string_view state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) {
        Log::warning(Log::join("Animator on ", object().name(), ": no layer ", layer, " to play ", state));
        return false;
    }
    const AnimatorLayerDef& def = controller->layers[static_cast<std::size_t>(layer)];
    for (std::size_t i = 0; i < def.states.size(); ++i) {
        if (def.states[i].name != state && def.states[i].fullName != state) continue;
        LayerRun& r = layers_[static_cast<std::size_t>(layer)];
        r.current = static_cast<int>(i);
        r.time = normalizedTime;
        // Without this a running transition would go on and later replace the state just set.
        // elapsed and duration may stay stale, as they are read only while next is set. Playing
        // the current state again restarts it at normalizedTime.
        r.next = -1;
        return true;
    }
    Log::warning(Log::join("Animator on ", object().name(), ": no state ", state, " in layer ", def.name));
    return false;
}

// ---- The step -----------------------------------------------------------------------

bool Animator::holds(const AnimatorCondition& c) const {
    const Slot& v = values_[static_cast<std::size_t>(c.parameterIndex)];
    ParameterType type = controller->parameters[static_cast<std::size_t>(c.parameterIndex)].type;
    // Ints are compared as floats, so a threshold of 2.5 is passed by 3 and not by 2.
    float x = type == ParameterType::Int ? static_cast<float>(v.i) : v.f;
    switch (c.mode) {
        case ConditionMode::If: return v.b;
        case ConditionMode::IfNot: return !v.b;
        case ConditionMode::Greater: return x > c.threshold;
        case ConditionMode::Less: return x < c.threshold;
        // Equality works on whole numbers, with the threshold rounded: 1.6 compares as 2.
        case ConditionMode::Equals: return v.i == static_cast<int>(std::lround(c.threshold));
        case ConditionMode::NotEqual: return v.i != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

// A looping state passes its exit time once per pass; a one-pass state stays
// past it once there.
bool Animator::exitReached(const AnimatorTransition& t, const AnimatorStateDef& s, double before, double after) const {
    if (!t.hasExitTime) return true;
    // Stays true on later steps, so the transition can wait here for its conditions.
    if (!s.loop) return after >= t.exitTime;
    if (after < t.exitTime) return false;
    // True only on the step that crosses the exit time. With exitTime 0.75, going from 1.7 to 1.8
    // gives floor(1.05) = 1 against floor(0.95) = 0 and passes; from 1.8 to 1.9 both are 1.
    // Conditions that fail on the crossing step must therefore wait for the next pass.
    return std::floor(after - t.exitTime) > std::floor(before - t.exitTime) || before < t.exitTime;
}

void Animator::stepLayer(std::size_t li, float dt) {
    const AnimatorLayerDef& def = controller->layers[li];
    LayerRun& r = layers_[li];
    auto advance = [&](int state, double& time) {
        const AnimatorStateDef& s = def.states[static_cast<std::size_t>(state)];
        // Converts seconds to passes: dt 0.1, animator speed 1, state speed 2 and length 0.5 add
        // 0.4. The length must not be 0.
        time += static_cast<double>(dt) * speed * s.speed / s.length;
    };

    // While a transition runs, both states advance and no other transition is tested, so triggers
    // set meanwhile stay set until it is over.
    if (r.next >= 0) {
        advance(r.current, r.time);
        advance(r.next, r.nextTime);
        // Uses plain dt, so the duration is in game seconds whatever the animator's speed.
        r.elapsed += dt;
        if (r.elapsed >= r.duration) {
            // The target keeps the time it gathered during the transition. Its own transitions are
            // first tested on the next step.
            r.current = r.next;
            r.time = r.nextTime;
            r.next = -1;
        }
        return;
    }

    // exitReached needs the time from before the advance to see a crossing.
    double before = r.time;
    advance(r.current, r.time);
    const AnimatorStateDef& cur = def.states[static_cast<std::size_t>(r.current)];
    for (const AnimatorTransition& t : def.transitions) {
        if (t.from >= 0 && t.from != r.current) continue;
        // Without this, an any-state transition whose bool stays true would restart its target on
        // every step.
        if (t.from < 0 && t.to == r.current && !t.canTransitionToSelf) continue;
        if (!exitReached(t, cur, before, r.time)) continue;
        // An empty condition list counts as holding, so such a transition depends on its exit time
        // alone.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return holds(c); })) continue;
        // Done only once the transition is certain to start, so a trigger survives transitions
        // that fail on another condition.
        for (const AnimatorCondition& c : t.conditions)
            if (controller->parameters[static_cast<std::size_t>(c.parameterIndex)].type == ParameterType::Trigger)
                values_[static_cast<std::size_t>(c.parameterIndex)].b = false;
        if (t.duration > 0) {
            r.next = t.to;
            r.nextTime = 0;
            r.elapsed = 0;
            r.duration = t.duration;
        } else {
            // With no duration the switch is immediate: currentState shows the target at time 0
            // right after this step.
            r.current = t.to;
            r.time = 0;
        }
        // At most one transition starts per layer and step.
        return;
    }
}

void Animator::update(float dt) {
    // Written as a negation so that a NaN dt is rejected too. The controller is a public field
    // that may be cleared while layers_ still has entries, and stepLayer dereferences it.
    if (!(dt > 0) || !controller) return;
    for (std::size_t i = 0; i < layers_.size(); ++i) stepLayer(i, dt);
}

}  // namespace engine
