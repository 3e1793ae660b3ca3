#pragma once
// Clip animation: an object's clips by name, each with its own play state
// (time, speed, wrap mode, weight), played, stopped and cross-faded by name.
//
// Time runs on the game clock: the world steps every playing state by the
// game delta after the frame hooks (AnimSystem), so a time scale of 0 freezes
// animation. While a state plays, its clip's events call methods by name on
// this object's components when the clip's time passes them (once per pass,
// in the direction of play), and its float curves write the fields they
// drive. Several playing states that drive one field (during a cross-fade)
// give it their weighted mean.
//
// Limits: the events of at most kMaxPassesPerStep passes are fired in one
// step (a clip far shorter than a frame skips the rest); a clip of length 0
// only fires its events at time 0.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// Which other states a play or cross-fade stops. States are in layer 0
// unless a state's `layer` says otherwise.
enum class PlayMode { StopSameLayer, StopAll };

class Animation;

// The play state of one clip on one object.
class AnimationState {
public:
    // Playback speed, times the game delta; negative plays backwards.
    float speed = 1;
    // Default: follow the animation's wrapMode (Once when that is Default too).
    WrapMode wrapMode = WrapMode::Default;
    int layer = 0;

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }

    // Seconds since the start of the clip. For Loop, PingPong and ClampForever
    // it keeps counting past the length (normalised time above 1); Once stops
    // and rewinds to 0 at its end. Setting it is a jump: no events fire for the
    // skipped span, and events at exactly the new time fire on the next step.
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);
    // time / length (0 for a clip of length 0).
    float normalizedTime() const;
    void setNormalizedTime(float t);

    bool enabled() const { return enabled_; }  // playing (also while fading out)
    float weight() const { return weight_; }
    // The mode this state wraps by now, with Default resolved.
    WrapMode effectiveWrapMode() const;
    // The clip time (0..length) that the current time samples.
    float localTime() const;

private:
    friend class Animation;

    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    Animation* owner_ = nullptr;
    double time_ = 0;  // double: looping clips run for a whole level
    float weight_ = 0;
    float targetWeight_ = 0;
    float fadeRate_ = 0;  // weight per second toward targetWeight_; 0 = not fading
    bool enabled_ = false;
    bool includeStart_ = false;       // events at exactly time_ still due
    std::uint32_t generation_ = 0;    // bumped by every play, stop and jump
    std::vector<int> curveBindings_;  // per clip curve: index into Animation::bindings_, -1 none
};

class Animation : public Component {
    ZK_COMPONENT(Animation, Component)
public:
    static constexpr int kMaxPassesPerStep = 64;

    // Data fields.
    std::shared_ptr<AnimationClip> clip;                // "clip": the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;  // "clips"
    WrapMode wrapMode = WrapMode::Default;              // "wrapMode"
    bool playOnCreate = true;                           // "playOnCreate": play the default clip when first enabled

    static void bind(ClassBinder<Animation>& b);

    // Adds a clip under `name` (default: the clip's own name), replacing a
    // state of that name. Returns its state.
    AnimationState* addClip(std::shared_ptr<AnimationClip> c, std::string name = {});
    // The state of a clip by name, or nullptr.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    int clipCount() const;

    // Plays the default clip / the named clip at full weight, stopping the
    // others (per mode). A clip that is already playing is not rewound.
    // Returns false (and logs) for an unknown name.
    bool play(PlayMode mode = PlayMode::StopSameLayer);
    bool play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the named clip in and the others (per mode) out over fadeLength
    // seconds of game time; faded-out states stop. A clip that is already
    // playing goes on from where it is. fadeLength <= 0 is a play.
    bool crossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    void stop();  // every state: stopped and rewound
    void stop(std::string_view name);
    void rewind();  // every state back to time 0, playing or not
    void rewind(std::string_view name);
    bool isPlaying() const;  // any state playing
    bool isPlaying(std::string_view name) const;

    // Steps every playing state by dt game seconds. Called by AnimSystem.
    void update(float dt);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    // A component float field that curves write, resolved on first use.
    struct Binding {
        std::string path, component, field;
        Handle<Component> target;
        float* address = nullptr;
        bool resolved = false;
        double sum = 0;
        double weight = 0;
    };

    void ensureStates();
    AnimationState* find(std::string_view name, const char* what);
    void stopState(AnimationState& s);
    void startState(AnimationState& s);
    bool stopsWith(const AnimationState& other, const AnimationState& s, PlayMode mode) const;
    // False when an event handler played, stopped or moved the state.
    bool fireEvents(AnimationState& s, double t0, double t1);
    bool fireSegment(AnimationState& s, double from, double to, bool closedStart);
    bool fireAt(AnimationState& s, double at);
    bool call(AnimationState& s, const AnimationEvent& e);
    void accumulate(AnimationState& s);
    bool resolve(Binding& b);
    int bindingFor(const FloatCurve& c);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<Binding> bindings_;
    bool statesBuilt_ = false;
    bool autoPlayPending_ = true;  // cleared by any play, stop or cross-fade
};

}  // namespace engine
