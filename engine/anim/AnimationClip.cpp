/*
 * Loads animation clips from JSON and holds the operations that keep a clip's data in order.
 * fromJson reads the name, length and wrap mode first, then hands each event and curve to addEvent
 * and addCurve, the same calls open to code that builds clips by hand. Those two keep events and
 * curve keys sorted by time, and evaluate depends on that order for its binary search. A constant
 * at the end registers the loader for ".anim.json" resources.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/data/JsonReader.h"

namespace engine {

namespace {

using Json = JsonReader::Json;

// Shared by fromJson and wrapModeFromName, so files and code accept the same spellings.
constexpr std::pair<std::string_view, WrapMode> kWrapModes[] = {{"default", WrapMode::Default},
                                                                {"once", WrapMode::Once},
                                                                {"loop", WrapMode::Loop},
                                                                {"pingPong", WrapMode::PingPong},
                                                                {"clampForever", WrapMode::ClampForever}};

// The argument of an event: none, bool, int, float or string.
Value eventArg(const Json& j, const JsonReader& r) {
    if (j.is_null()) return Value{};
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_string()) return j.get<std::string>();
    // Whole numbers are tested first, so 1 arrives as an int and 1.5 as a float. An integer that
    // toInt refuses does not fall back to float; it ends in the failure below.
    if (j.is_number_integer()) {
        if (auto i = JsonReader::toInt(j)) return *i;
    } else if (auto f = JsonReader::toFloat(j)) {
        return *f;
    }
    r.fail("arg", "expects a bool, an int, a number or a string, got " + JsonReader::describe(j));
}

void readEvent(const JsonReader& r, AnimationClip& clip) {
    float time = r.number("time", JsonReader::Limit::NonNegative);
    std::string method = r.string("method");
    if (method.empty()) r.fail("method", "needs a method name");
    // The end is inclusive: with length 0.5, an event at 0.5 is accepted.
    if (time > clip.length) r.fail("time", "lies outside the clip");
    Value arg;
    if (r.has("arg")) arg = eventArg(r.json()["arg"], r);
    clip.addEvent(time, std::move(method), std::move(arg));
}

void readCurve(const JsonReader& r, AnimationClip& clip) {
    FloatCurve curve;
    r.string("path", curve.path);
    curve.component = r.string("component");
    curve.field = r.string("field");
    const Json* keys = r.list("keys", true);
    if (keys->empty()) r.fail("keys", "needs at least one key");
    for (std::size_t i = 0; i < keys->size(); ++i) {
        float k[2];
        r.numbers((*keys)[i], "keys[" + std::to_string(i) + "]", k, 2);
        // Keys may be listed in any order, since addCurve sorts them.
        curve.keys.push_back({k[0], k[1]});
    }
    clip.addCurve(std::move(curve));
}

}  // namespace

float FloatCurve::evaluate(float t) const {
    if (keys.empty()) return 0;
    // These two checks hold the ends flat and also leave t strictly between the first and last
    // key, so the search below finds a key that has a predecessor.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // hi is the first key after t. With keys (0, 0), (0.25, 1.5), (0.5, 0) and t = 0.125, lo is
    // the first key, hi the second, and the result is 1.5 * 0.5 = 0.75.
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
    // Interned from e.method, because the parameter has already been moved from.
    e.methodId = internName(e.method);
    // upper_bound lands behind events of equal time, which keeps them in the order they were
    // added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events.insert(at, std::move(e));
}

void AnimationClip::addCurve(FloatCurve curve) {
    // Stable, so two keys at one time keep their given order and form a step from the first value
    // to the second.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    curves.push_back(std::move(curve));
}

bool wrapModeFromName(std::string_view name, WrapMode& out) { return JsonReader::enumFromName(kWrapModes, name, out); }

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const std::string& path, const std::string& text,
                                                       std::string& error) {
    return JsonReader::orError(error, [&] {
        Json doc = JsonReader::parse(text);
        JsonReader r(doc, "");
        auto clip = std::make_shared<AnimationClip>();
        clip->path = path;
        clip->name = assetName(path);
        r.string("name", clip->name);
        // Must be read before the events, as readEvent checks their times against it.
        clip->length = r.number("length", JsonReader::Limit::Positive);
        r.choice("wrapMode", kWrapModes, clip->wrapMode);
        if (const Json* events = r.list("events"))
            for (std::size_t i = 0; i < events->size(); ++i)
                readEvent(r.child((*events)[i], ".events[" + std::to_string(i) + "]"), *clip);
        if (const Json* curves = r.list("curves"))
            for (std::size_t i = 0; i < curves->size(); ++i)
                readCurve(r.child((*curves)[i], ".curves[" + std::to_string(i) + "]"), *clip);
        return clip;
    });
}

namespace {
// Exists for its initialiser, which registers the loader during static initialisation.
const bool registered = addResourceKind<AnimationClip>("animation clip", {".anim.json"}, &AnimationClip::fromJson);
}  // namespace

}  // namespace engine
