#pragma once
// The definition of an animation state machine: named parameters, and layers
// of states joined by transitions that fire on parameter conditions and on
// exit time. An Animator runs one; many animators may share one controller.
//
// Built in code (addParameter, addLayer, addState, addTransition, then
// finish) or read from a JSON file (Name.controller.json):
//     { "parameters": [ { "name": "iBLState", "type": "int", "default": -1 } ],
//       "layers": [ { "name": "Base Layer", "weight": 1, "defaultState": "idle",
//         "states": [ { "name": "idle", "length": 1, "loop": true, "speed": 1 } ],
//         "transitions": [ { "from": "idle", "to": "run", "duration": 0.1, "exitTime": 0.9,
//           "conditions": [ { "parameter": "iBLState", "mode": "equals", "threshold": 0 } ] } ] } ] }
// A transition without "from" leaves from any state. Parameter types: "float",
// "int", "bool", "trigger"; condition modes: "if", "ifNot", "greater", "less",
// "equals", "notEqual".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resource.h"

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    int id = 0;  // Animator::parameterId(name)
    ParameterType type = ParameterType::Float;
    float defaultValue = 0;  // ints and bools too (bools: non-zero is true)
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // set by finish
};

struct AnimatorTransition {
    std::string fromName;  // empty: from any state
    std::string toName;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state at which it may leave
    float duration = 0;                // seconds of cross-fade; the source stays current until it ends
    bool canTransitionToSelf = false;  // for any-state transitions
    int from = -1;                     // state index, -1 any; set by finish
    int to = -1;

    AnimatorTransition& when(std::string parameter, ConditionMode mode, float threshold = 0);
    AnimatorTransition& atExitTime(float normalizedTime);
    AnimatorTransition& over(float seconds);
};

struct AnimatorStateDef {
    std::string name;
    std::string fullName;  // "<layer>.<state>", set by finish
    float length = 1;      // seconds of one pass at speed 1, > 0
    float speed = 1;
    bool loop = false;
};

struct AnimatorLayerDef {
    std::string name;
    float weight = 0;
    std::string defaultState;  // empty: the first state
    int defaultIndex = 0;      // set by finish
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;  // tried in order, any-state ones first

    // References stay valid until the next add to the same list.
    AnimatorStateDef& addState(std::string name, float length = 1, bool loop = false, float speed = 1);
    AnimatorTransition& addTransition(std::string from, std::string to);  // from "" = any state
    int stateIndex(std::string_view name) const;
};

class AnimatorController : public Resource {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDef> layers;

    AnimatorParameter& addParameter(std::string name, ParameterType type, float defaultValue = 0);
    // Layer 0 has weight 1, later layers 0, unless given.
    AnimatorLayerDef& addLayer(std::string name, float weight = -1);
    int parameterIndex(std::string_view name) const;
    // The id of a parameter name: the same number for the same name in every
    // controller, for the whole run.
    static int parameterId(std::string_view name);

    // Resolves every name and checks the whole definition; on failure says
    // what is wrong in `error` and the controller must not be used.
    bool finish(std::string& error);
    bool finished() const { return finished_; }

    static std::shared_ptr<AnimatorController> fromJson(const std::string& path, const std::string& text,
                                                        std::string& error);

private:
    bool finished_ = false;
};

}  // namespace engine
