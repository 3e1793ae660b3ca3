#pragma once
// A clip for the clip animation: a name, a length, a wrap mode, events that
// call methods by name at clip times, and float curves that drive component
// fields ("CameraKick.CameraYawAmt") over the clip's time.
//
// Clip files are JSON (assets/resources/.../Name.anim.json):
//     { "length": 0.5, "wrapMode": "once",
//       "events": [ { "time": 0.1, "method": "ClipSound", "arg": 1 } ],
//       "curves": [ { "path": "", "component": "CameraKick", "field": "CameraYawAmt",
//                     "keys": [[0, 0], [0.25, 1.5], [0.5, 0]] } ] }
// "name" is optional (default: the file name); "wrapMode" is one of
// "default", "once", "loop", "pingPong", "clampForever".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Name.h"
#include "engine/core/Resource.h"
#include "engine/core/Value.h"

namespace engine {

// What a clip does when its time runs past either end. Stored as int in data.
enum class WrapMode : int {
    Default = 0,       // use the animation's default (which itself defaults to Once)
    Once = 1,          // stop and rewind at the end
    Loop = 2,          // start again from the beginning
    PingPong = 3,      // run back and forth between the ends
    ClampForever = 4,  // keep playing the end pose; time keeps counting
};

// Calls `method` on the animated object's components when the clip's time
// passes `time` (seconds, 0..length).
struct AnimationEvent {
    float time = 0;
    std::string method;
    NameId methodId = 0;
    Value arg;
};

// A key of a float curve: value at a clip time (seconds).
struct CurveKey {
    float time = 0;
    float value = 0;
};

// A float field of a component, sampled by linear interpolation between keys
// and held flat before the first and after the last key.
struct FloatCurve {
    std::string path;            // child path from the animated object; empty = the object itself
    std::string component;       // class name, or the name of a base class
    std::string field;           // a float data field bound by the class
    std::vector<CurveKey> keys;  // sorted by time

    float evaluate(float time) const;
};

class AnimationClip : public Resource {
public:
    std::string name;
    float length = 0;  // seconds, >= 0
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<FloatCurve> curves;

    // A clip with no events or curves, for code and tests.
    static std::shared_ptr<AnimationClip> make(std::string name, float length, WrapMode wrap = WrapMode::Default);

    // Adds an event, keeping events sorted (events of equal time keep their order).
    void addEvent(float time, std::string method, Value arg = {});
    // Adds a curve; its keys are sorted here.
    void addCurve(FloatCurve curve);

    // Parses a clip file. `path` is the asset path without extension; its
    // last part names the clip unless the file gives "name". On failure
    // returns nullptr and says why in `error`.
    static std::shared_ptr<AnimationClip> fromJson(const std::string& path, const std::string& text,
                                                   std::string& error);
};

// "once" -> WrapMode::Once ...; false for an unknown name.
bool wrapModeFromName(std::string_view name, WrapMode& out);

}  // namespace engine
