/*
 * Builds state machine definitions, through chained calls or from JSON, and turns the names in
 * them into indices. Both routes use the same add methods, which append without checking names.
 * Once the last item is in place, finish rejects bad definitions, fills in the indices and puts
 * any-state transitions first. The finished_ flag ties the steps together: adding a parameter or
 * layer clears it, and only a successful finish sets it.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/JsonReader.h"

#include "engine/core/Name.h"

namespace engine {

namespace {

using Json = JsonReader::Json;
using Reader = JsonReader;

constexpr std::pair<std::string_view, ParameterType> kParameterTypes[] = {{"float", ParameterType::Float},
                                                                          {"int", ParameterType::Int},
                                                                          {"bool", ParameterType::Bool},
                                                                          {"trigger", ParameterType::Trigger}};
constexpr std::pair<std::string_view, ConditionMode> kConditionModes[] = {
    {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
    {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};

bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

// Runs the callback on every element of the list under the key, and does nothing when the lookup
// yields null. Each element's reader gets a label with its position, such as .layers[0], so an
// error can say which element is wrong.
template <class Each>
void eachIn(const Reader& r, const char* key, Each each) {
    if (const Json* list = r.list(key))
        for (std::size_t i = 0; i < list->size(); ++i)
            each(r.child((*list)[i], std::string(".") + key + "[" + std::to_string(i) + "]"));
}

void readTransition(const Reader& r, AnimatorLayerDef& layer) {
    std::string from;
    r.string("from", from);
    AnimatorTransition& t = layer.addTransition(from, r.string("to"));
    r.number("duration", t.duration, Reader::Limit::NonNegative);
    r.boolean("canTransitionToSelf", t.canTransitionToSelf);
    // The member's presence is the switch: an exit time of 0 still turns the exit-time gate on,
    // while leaving the member out keeps it off.
    t.hasExitTime = r.number("exitTime", t.exitTime, Reader::Limit::NonNegative);
    eachIn(r, "conditions", [&](const Reader& cr) {
        AnimatorCondition cond;
        cond.parameter = cr.string("parameter");
        cond.mode = ConditionMode::If;
        if (!cr.choice("mode", kConditionModes, cond.mode)) cr.string("mode");  // required: names the missing member
        cr.number("threshold", cond.threshold);
        t.conditions.push_back(std::move(cond));
    });
}

void readLayer(const Reader& r, AnimatorController& c) {
    AnimatorLayerDef& layer = c.addLayer(r.string("name"));
    r.number("weight", layer.weight, Reader::Limit::NonNegative);
    r.string("defaultState", layer.defaultState);
    eachIn(r, "states", [&](const Reader& sr) {
        AnimatorStateDef& s = layer.addState(sr.string("name"));
        sr.number("length", s.length, Reader::Limit::Positive);
        sr.number("speed", s.speed);
        sr.boolean("loop", s.loop);
    });
    eachIn(r, "transitions", [&](const Reader& tr) { readTransition(tr, layer); });
}

}  // namespace

AnimatorTransition& AnimatorTransition::when(std::string parameter, ConditionMode mode, float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold, -1});
    return *this;
}

AnimatorTransition& AnimatorTransition::atExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::over(float seconds) {
    duration = seconds;
    return *this;
}

AnimatorStateDef& AnimatorLayerDef::addState(std::string n, float length, bool loop, float speed) {
    // The braces follow the struct's member order, where speed comes before loop, not the argument
    // order. The empty second member is fullName, which finish fills in.
    states.push_back({std::move(n), {}, length, speed, loop});
    return states.back();
}

AnimatorTransition& AnimatorLayerDef::addTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.fromName = std::move(from);
    t.toName = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

// Linear search that returns the first match; finish relies on that to find duplicates, and on -1
// to find names that don't exist.
int AnimatorLayerDef::stateIndex(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::parameterId(std::string_view name) { return static_cast<int>(internName(name)); }

AnimatorParameter& AnimatorController::addParameter(std::string name, ParameterType type, float defaultValue) {
    finished_ = false;
    // Must come before the push_back, which moves the name away and would leave nothing to intern.
    int id = parameterId(name);
    parameters.push_back({std::move(name), id, type, defaultValue});
    return parameters.back();
}

AnimatorLayerDef& AnimatorController::addLayer(std::string name, float weight) {
    finished_ = false;
    AnimatorLayerDef l;
    l.name = std::move(name);
    // A negative weight, the declared default, means not given: the first layer gets 1 and later
    // ones 0. An explicit 0 is kept, even for the first layer.
    l.weight = weight >= 0 ? weight : (layers.empty() ? 1.0f : 0.0f);
    layers.push_back(std::move(l));
    return layers.back();
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::finish(std::string& error) {
    finished_ = false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty()) return fail(error, "a parameter has no name");
        // parameterIndex returns the first match, so a repeat shows as an index below its own:
        // with names "run", "hit", "run" the check at i = 2 gets 0 and fails.
        if (parameterIndex(parameters[i].name) != static_cast<int>(i))
            return fail(error, "parameter \"" + parameters[i].name + "\" is declared twice");
    }
    if (layers.empty()) return fail(error, "a controller needs at least one layer");
    for (AnimatorLayerDef& layer : layers) {
        std::string where = "layer \"" + layer.name + "\": ";
        if (layer.states.empty()) return fail(error, where + "has no states");
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            AnimatorStateDef& s = layer.states[i];
            if (layer.stateIndex(s.name) != static_cast<int>(i))
                return fail(error, where + "state \"" + s.name + "\" is declared twice");
            // Written as a negated comparison so that NaN fails as well; the second test catches
            // infinity.
            if (!(s.length > 0) || !std::isfinite(s.length))
                return fail(error, where + "state \"" + s.name + "\" needs a length above 0");
            s.fullName = layer.name + "." + s.name;
        }
        // Index 0 is valid here because an empty state list was refused above. An unknown name
        // gives -1 and fails on the next line.
        layer.defaultIndex = layer.defaultState.empty() ? 0 : layer.stateIndex(layer.defaultState);
        if (layer.defaultIndex < 0) return fail(error, where + "no default state \"" + layer.defaultState + "\"");
        for (AnimatorTransition& t : layer.transitions) {
            std::string tw =
                where + "transition " + (t.fromName.empty() ? "from any state" : t.fromName) + " -> " + t.toName + ": ";
            // -1 means any state, but stateIndex also returns it for an unknown name. That is why
            // the check below looks at fromName as well before it reports a missing source.
            t.from = t.fromName.empty() ? -1 : layer.stateIndex(t.fromName);
            t.to = layer.stateIndex(t.toName);
            if (!t.fromName.empty() && t.from < 0) return fail(error, tw + "no state \"" + t.fromName + "\"");
            if (t.to < 0) return fail(error, tw + "no state \"" + t.toName + "\"");
            // Without either gate the transition would fire on every step.
            if (t.conditions.empty() && !t.hasExitTime) return fail(error, tw + "needs a condition or an exit time");
            if (t.duration < 0 || !std::isfinite(t.duration)) return fail(error, tw + "duration must be 0 or more");
            for (AnimatorCondition& c : t.conditions) {
                c.parameterIndex = parameterIndex(c.parameter);
                if (c.parameterIndex < 0) return fail(error, tw + "no parameter \"" + c.parameter + "\"");
                ParameterType type = parameters[static_cast<std::size_t>(c.parameterIndex)].type;
                bool flag = type == ParameterType::Bool || type == ParameterType::Trigger;
                bool flagMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
                // Flags accept only "if" and "ifNot", numbers only the comparing modes. A bool
                // tested with "greater" gives true != false and is refused, as is an int tested
                // with "if".
                if (flag != flagMode)
                    return fail(error, tw + "parameter \"" + c.parameter + "\" cannot be tested that way");
                if (type == ParameterType::Float &&
                    (c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEqual))
                    return fail(error, tw + "float parameter \"" + c.parameter + "\" can only be greater or less");
            }
        }
        // Reads the resolved source index, so it has to follow the loop above. Being stable, it
        // keeps the written order within each group, which matters because transitions are tried
        // in order: idle to run, any to hit, run to idle, any to die becomes any to hit, any to
        // die, idle to run, run to idle. Running finish again leaves that order alone.
        std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                              [](const AnimatorTransition& t) { return t.from < 0; });
    }
    finished_ = true;
    return true;
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const std::string& path, const std::string& text,
                                                                 std::string& error) {
    auto c = Reader::orError(error, [&] {
        Json doc = Reader::parse(text);
        Reader r(doc, "");
        auto c = std::make_shared<AnimatorController>();
        c->path = path;
        eachIn(r, "parameters", [&](const Reader& pr) {
            std::string name = pr.string("name");
            ParameterType type = ParameterType::Float;
            if (!pr.choice("type", kParameterTypes, type)) pr.string("type");  // required: names the missing member
            float def = 0;
            bool flag = false;
            // The kind of JSON value decides how it is read, not the declared type: true becomes 1
            // and false 0, and anything else goes through number. Without a default the value
            // stays 0.
            if (pr.has("default") && pr.json()["default"].is_boolean()) {
                pr.boolean("default", flag);
                def = flag ? 1.0f : 0.0f;
            } else {
                pr.number("default", def);
            }
            c->addParameter(std::move(name), type, def);
        });
        eachIn(r, "layers", [&](const Reader& lr) { readLayer(lr, *c); });
        return c;
    });
    // Reading errors and failed checks look the same to the caller: null, with the reason in
    // error.
    if (!c || !c->finish(error)) return nullptr;
    return c;
}

namespace {
const bool registered =
    addResourceKind<AnimatorController>("animator controller", {".controller.json"}, &AnimatorController::fromJson);
}  // namespace

}  // namespace engine
