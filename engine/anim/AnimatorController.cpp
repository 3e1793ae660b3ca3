#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/JsonReader.h"

#include "engine/core/Name.h"

namespace engine {

namespace {

using Json = JsonReader::Json;
using Reader = JsonReader;

constexpr std::pair<std::string_view, ParameterType> kParameterTypes[] = {
    {"float", ParameterType::Float}, {"int", ParameterType::Int}, {"bool", ParameterType::Bool},
    {"trigger", ParameterType::Trigger}};
constexpr std::pair<std::string_view, ConditionMode> kConditionModes[] = {
    {"if", ConditionMode::If},         {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
    {"less", ConditionMode::Less},     {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};

bool fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

bool readCondition(const Json& c, const std::string& where, AnimatorTransition& t, std::string& error) {
    if (!c.is_object()) return fail(error, where + "must be an object");
    Reader r{c, where, error};
    AnimatorCondition cond;
    std::string mode;
    if (!r.string("parameter", cond.parameter, true) || !r.string("mode", mode, true) ||
        !r.number("threshold", cond.threshold))
        return false;
    if (!JsonReader::enumFromName(kConditionModes, mode, cond.mode)) return fail(error, where + "unknown mode \"" + mode + "\"");
    t.conditions.push_back(std::move(cond));
    return true;
}

bool readTransition(const Json& tj, const std::string& where, AnimatorLayerDef& layer, std::string& error) {
    if (!tj.is_object()) return fail(error, where + "must be an object");
    Reader r{tj, where, error};
    std::string from, to;
    if (!r.string("from", from) || !r.string("to", to, true)) return false;
    AnimatorTransition& t = layer.addTransition(from, to);
    const Json* conditions = nullptr;
    if (!r.number("duration", t.duration) || !r.boolean("canTransitionToSelf", t.canTransitionToSelf) ||
        !r.list("conditions", conditions))
        return false;
    if (tj.contains("exitTime")) {
        t.hasExitTime = true;
        if (!r.number("exitTime", t.exitTime)) return false;
    }
    if (conditions)
        for (std::size_t i = 0; i < conditions->size(); ++i)
            if (!readCondition((*conditions)[i], where + "condition " + std::to_string(i) + ": ", t, error))
                return false;
    return true;
}

bool readLayer(const Json& lj, const std::string& where, AnimatorController& c, std::string& error) {
    if (!lj.is_object()) return fail(error, where + "must be an object");
    Reader r{lj, where, error};
    std::string name;
    if (!r.string("name", name, true)) return false;
    AnimatorLayerDef& layer = c.addLayer(name);
    const Json *states = nullptr, *transitions = nullptr;
    if (!r.number("weight", layer.weight) || !r.string("defaultState", layer.defaultState) ||
        !r.list("states", states) || !r.list("transitions", transitions))
        return false;
    if (states)
        for (std::size_t i = 0; i < states->size(); ++i) {
            const Json& sj = (*states)[i];
            std::string sw = where + "state " + std::to_string(i) + ": ";
            if (!sj.is_object()) return fail(error, sw + "must be an object");
            Reader sr{sj, sw, error};
            std::string sname;
            if (!sr.string("name", sname, true)) return false;
            AnimatorStateDef& s = layer.addState(sname);
            if (!sr.number("length", s.length) || !sr.number("speed", s.speed) || !sr.boolean("loop", s.loop))
                return false;
        }
    if (transitions)
        for (std::size_t i = 0; i < transitions->size(); ++i)
            if (!readTransition((*transitions)[i], where + "transition " + std::to_string(i) + ": ", layer, error))
                return false;
    return true;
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

int AnimatorLayerDef::stateIndex(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::parameterId(std::string_view name) { return static_cast<int>(internName(name)); }

AnimatorParameter& AnimatorController::addParameter(std::string name, ParameterType type, float defaultValue) {
    finished_ = false;
    int id = parameterId(name);
    parameters.push_back({std::move(name), id, type, defaultValue});
    return parameters.back();
}

AnimatorLayerDef& AnimatorController::addLayer(std::string name, float weight) {
    finished_ = false;
    AnimatorLayerDef l;
    l.name = std::move(name);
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
            if (!(s.length > 0) || !std::isfinite(s.length))
                return fail(error, where + "state \"" + s.name + "\" needs a length above 0");
            s.fullName = layer.name + "." + s.name;
        }
        layer.defaultIndex = layer.defaultState.empty() ? 0 : layer.stateIndex(layer.defaultState);
        if (layer.defaultIndex < 0) return fail(error, where + "no default state \"" + layer.defaultState + "\"");
        for (AnimatorTransition& t : layer.transitions) {
            std::string tw = where + "transition " + (t.fromName.empty() ? "from any state" : t.fromName) + " -> " +
                             t.toName + ": ";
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
                if (flag != flagMode)
                    return fail(error, tw + "parameter \"" + c.parameter + "\" cannot be tested that way");
                if (type == ParameterType::Float &&
                    (c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEqual))
                    return fail(error, tw + "float parameter \"" + c.parameter + "\" can only be greater or less");
            }
        }
        std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                              [](const AnimatorTransition& t) { return t.from < 0; });
    }
    finished_ = true;
    return true;
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const std::string& path, const std::string& text,
                                                                 std::string& error) {
    Json j;
    if (!JsonReader::parseObject(text, j, error)) return nullptr;
    auto c = std::make_shared<AnimatorController>();
    c->path = path;
    Reader r{j, "", error};
    const Json *params = nullptr, *layers = nullptr;
    if (!r.list("parameters", params) || !r.list("layers", layers)) return nullptr;
    if (params)
        for (std::size_t i = 0; i < params->size(); ++i) {
            const Json& pj = (*params)[i];
            std::string where = "parameter " + std::to_string(i) + ": ";
            if (!pj.is_object()) {
                error = where + "must be an object";
                return nullptr;
            }
            Reader pr{pj, where, error};
            std::string name, type;
            float def = 0;
            if (!pr.string("name", name, true) || !pr.string("type", type, true)) return nullptr;
            if (pj.contains("default") && pj["default"].is_boolean()) def = pj["default"].get<bool>() ? 1.0f : 0.0f;
            else if (!pr.number("default", def)) return nullptr;
            ParameterType t;
            if (!JsonReader::enumFromName(kParameterTypes, type, t)) {
                error = where + "unknown type \"" + type + "\"";
                return nullptr;
            }
            c->addParameter(std::move(name), t, def);
        }
    if (layers)
        for (std::size_t i = 0; i < layers->size(); ++i)
            if (!readLayer((*layers)[i], "layer " + std::to_string(i) + ": ", *c, error)) return nullptr;
    if (!c->finish(error)) return nullptr;
    return c;
}

namespace {
const bool registered =
    addResourceKind<AnimatorController>("animator controller", {".controller.json"}, &AnimatorController::fromJson);
}  // namespace

}  // namespace engine
