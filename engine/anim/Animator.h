#pragma once
// An animation state machine on an object: runs an AnimatorController's
// layers by the game delta (AnimSystem), with its own parameter values.
//
// Each step, per layer: the current state's normalised time advances by
// dt × animator speed × state speed / state length; when no transition is
// running, the first transition (any-state ones first, then the current
// state's, each in declared order) whose exit time has been reached and whose
// conditions all hold starts, and the triggers it tested are consumed. During
// a transition's duration the source stays the current state; then the
// target becomes current. Nothing happens while the game delta is 0.
//
// Parameters are set and read by name or by id (parameterId); an unknown name
// or a value of the wrong type is ignored with one warning per parameter.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string_view fullName;  // "Base Layer.run"; empty when the layer does not exist
    std::string_view name;      // "run"
    float normalizedTime = 0;   // passes played: 1 = one whole pass; keeps counting
    float length = 0;           // seconds
    bool loop = false;
    // True for the full name or the short name.
    bool isName(std::string_view n) const { return !fullName.empty() && (n == fullName || n == name); }
};

class Animator : public Component {
    ZK_COMPONENT(Animator, Component)
public:
    // Data fields.
    std::shared_ptr<AnimatorController> controller;  // "controller"
    float speed = 1;                                 // "speed"

    static void bind(ClassBinder<Animator>& b);
    static int parameterId(std::string_view name) { return AnimatorController::parameterId(name); }

    // Starts over with `c` (finished, or finished here; a controller that
    // fails to finish is refused with an error line). Parameters take their
    // defaults and each layer enters its default state.
    bool setController(std::shared_ptr<AnimatorController> c);

    void setFloat(std::string_view name, float v);
    void setFloat(int id, float v);
    float getFloat(std::string_view name) const;
    float getFloat(int id) const;
    void setInteger(std::string_view name, int v);
    void setInteger(int id, int v);
    int getInteger(std::string_view name) const;
    int getInteger(int id) const;
    void setBool(std::string_view name, bool v);
    void setBool(int id, bool v);
    bool getBool(std::string_view name) const;
    bool getBool(int id) const;
    void setTrigger(std::string_view name);
    void setTrigger(int id);
    void resetTrigger(std::string_view name);
    void resetTrigger(int id);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int layerIndex(std::string_view name) const;  // -1 if none
    float layerWeight(int layer) const;
    void setLayerWeight(int layer, float weight);  // clamped to 0..1

    // The current state of a layer (the source while a transition runs).
    AnimatorStateInfo currentState(int layer) const;
    // The target of a running transition (empty fullName when none).
    AnimatorStateInfo nextState(int layer) const;
    bool isInTransition(int layer) const;
    // Whether the layer's current state has this full or short name.
    bool isInState(int layer, std::string_view name) const { return currentState(layer).isName(name); }
    // Jumps a layer to a state (full or short name) at a normalised time,
    // cancelling any transition. Returns false for an unknown state.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0);

    // Steps the machine by dt game seconds. Called by AnimSystem.
    void update(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Slot {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int current = 0;
        double time = 0;  // normalised
        int next = -1;    // transition target, -1 none
        double nextTime = 0;
        float elapsed = 0;
        float duration = 0;
        float weight = 0;
    };

    const Slot* slot(int id, ParameterType want, bool reading) const;
    Slot* slot(int id, ParameterType want, bool reading);
    void warnOnce(int id, const std::string& what) const;
    bool holds(const AnimatorCondition& c) const;
    bool exitReached(const AnimatorTransition& t, const AnimatorStateDef& s, double before, double after) const;
    void stepLayer(std::size_t li, float dt);
    AnimatorStateInfo info(std::size_t layer, int state, double time) const;

    std::vector<Slot> values_;
    std::vector<LayerRun> layers_;
    mutable std::vector<int> warned_;  // parameter ids already warned about
};

}  // namespace engine
