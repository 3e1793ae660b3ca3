#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/JsonReader.h"

namespace engine {

namespace {

using Json = JsonReader::Json;

constexpr std::pair<std::string_view, WrapMode> kWrapModes[] = {{"default", WrapMode::Default},
                                                                 {"once", WrapMode::Once},
                                                                 {"loop", WrapMode::Loop},
                                                                 {"pingPong", WrapMode::PingPong},
                                                                 {"clampForever", WrapMode::ClampForever}};

// The argument of an event: none, bool, int, float or string.
bool eventArg(const Json& j, Value& out) {
    if (j.is_number_integer() && !JsonReader::fitsInt(j)) return false;
    if (j.is_null()) out = Value{};
    else if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<int>();
    else if (JsonReader::finite(j)) out = j.get<float>();
    else if (j.is_string()) out = j.get<std::string>();
    else return false;
    return true;
}

bool readEvent(const Json& e, const std::string& where, AnimationClip& clip, std::string& error) {
    JsonReader r(e, where, error);
    if (!e.is_object()) return r.fail("must be an object");
    float time = 0;
    std::string method;
    if (!r.number("time", time, true) || !r.string("method", method, true)) return false;
    if (method.empty()) return r.fail("needs a \"method\" name");
    if (time < 0 || time > clip.length) return r.fail("time lies outside the clip");
    Value arg;
    if (e.contains("arg") && !eventArg(e["arg"], arg)) return r.fail("\"arg\" must be a bool, number or string");
    clip.addEvent(time, std::move(method), std::move(arg));
    return true;
}

bool readCurve(const Json& c, const std::string& where, AnimationClip& clip, std::string& error) {
    JsonReader r(c, where, error);
    if (!c.is_object()) return r.fail("must be an object");
    FloatCurve curve;
    const Json* keys = nullptr;
    if (!r.string("path", curve.path) || !r.string("component", curve.component, true) ||
        !r.string("field", curve.field, true) || !r.list("keys", keys))
        return false;
    if (!keys || keys->empty()) return r.fail("needs a non-empty \"keys\" list");
    for (const Json& k : *keys) {
        if (!k.is_array() || k.size() != 2 || !JsonReader::finite(k[0]) || !JsonReader::finite(k[1]))
            return r.fail("each key is [time, value]");
        curve.keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    clip.addCurve(std::move(curve));
    return true;
}

}  // namespace

float FloatCurve::evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    return lo->value + (hi->value - lo->value) * ((t - lo->time) / span);
}

std::shared_ptr<AnimationClip> AnimationClip::make(std::string name, float length, WrapMode wrap) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->length = std::max(0.0f, length);
    c->wrapMode = wrap;
    return c;
}

void AnimationClip::addEvent(float time, std::string method, Value arg) {
    AnimationEvent e{time, std::move(method), 0, std::move(arg)};
    e.methodId = internName(e.method);
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
}

void AnimationClip::addCurve(FloatCurve curve) {
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    curves.push_back(std::move(curve));
}

bool wrapModeFromName(std::string_view name, WrapMode& out) { return JsonReader::enumFromName(kWrapModes, name, out); }

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const std::string& path, const std::string& text,
                                                       std::string& error) {
    Json j;
    if (!JsonReader::parseObject(text, j, error)) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->path = path;
    clip->name = assetName(path);
    JsonReader r(j, "", error);
    std::string wrap = "default";
    const Json *events = nullptr, *curves = nullptr;
    if (!r.string("name", clip->name) || !r.number("length", clip->length, true) || !r.string("wrapMode", wrap) ||
        !r.list("events", events) || !r.list("curves", curves))
        return nullptr;
    bool ok = clip->length >= 0 ? true : r.fail("\"length\" must be 0 seconds or more");
    if (ok && !wrapModeFromName(wrap, clip->wrapMode))
        ok = r.fail("unknown \"wrapMode\" (default, once, loop, pingPong, clampForever)");
    if (!ok) return nullptr;
    if (events)
        for (std::size_t i = 0; i < events->size(); ++i)
            if (!readEvent((*events)[i], "event " + std::to_string(i) + ": ", *clip, error)) return nullptr;
    if (curves)
        for (std::size_t i = 0; i < curves->size(); ++i)
            if (!readCurve((*curves)[i], "curve " + std::to_string(i) + ": ", *clip, error)) return nullptr;
    return clip;
}

namespace {
const bool registered = addResourceKind<AnimationClip>("animation clip", {".anim.json"}, &AnimationClip::fromJson);
}  // namespace

}  // namespace engine
