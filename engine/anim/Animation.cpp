/*
 * Plays named clips on an object: each step moves every running state's time and weight, sends the
 * events passed on the way and blends the curves into float fields of components. The control
 * calls only set up times, weights and fades, which update then carries out. States that drive the
 * same field share one binding, where their weighted values are summed before a single write.
 * Event handlers may call back into the component during a step, so a generation counter on each
 * state tells the step that its state was stopped, restarted or moved.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

ZK_REGISTER_COMPONENT(Animation)

// ---- AnimationState -----------------------------------------------------------

void AnimationState::setTime(float seconds) {
    time_ = seconds;
    // Lets an event lying exactly at the new time fire on the next step; the new generation ends
    // an event walk in progress on this state.
    includeStart_ = true;
    ++generation_;
}

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0 ? static_cast<float>(time_ / len) : 0.0f;
}

void AnimationState::setNormalizedTime(float t) { setTime(t * length()); }

WrapMode AnimationState::effectiveWrapMode() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    if (owner_ && owner_->wrapMode != WrapMode::Default) return owner_->wrapMode;
    return WrapMode::Once;
}

float AnimationState::localTime() const {
    double len = length();
    if (len <= 0) return 0;
    switch (effectiveWrapMode()) {
        case WrapMode::Loop: {
            // The floor also handles times before zero: with a length of 2, a time of -0.5 is in
            // pass -1 and gives 1.5. The clamp takes up rounding at the ends.
            double t = time_ - std::floor(time_ / len) * len;
            return static_cast<float>(std::clamp(t, 0.0, len));
        }
        case WrapMode::PingPong: {
            // One period is there and back: with a length of 2, a time of 3.5 gives p = 3.5 and a
            // clip time of 4 - 3.5 = 0.5.
            double p = time_ - std::floor(time_ / (2 * len)) * (2 * len);
            return static_cast<float>(std::clamp(p <= len ? p : 2 * len - p, 0.0, len));
        }
        default: return static_cast<float>(std::clamp(time_, 0.0, len));
    }
}

// ---- Set-up -----------------------------------------------------------------------

void Animation::bind(ClassBinder<Animation>& b) {
    b.field("clip", &Animation::clip);
    b.field("clips", &Animation::clips);
    b.field("wrapMode", &Animation::wrapMode);
    b.field("playOnCreate", &Animation::playOnCreate);
}

void Animation::ensureStates() {
    if (statesBuilt_) return;
    // Set before the clips are added, because addClip and state both call back into this function
    // and would otherwise recurse without end.
    statesBuilt_ = true;
    for (auto& c : clips)
        if (c) addClip(c);
    if (clip && !state(clip->name)) addClip(clip);
}

AnimationState* Animation::addClip(std::shared_ptr<AnimationClip> c, std::string name) {
    if (!c) return nullptr;
    ensureStates();
    if (name.empty()) name = c->name;
    auto s = std::make_unique<AnimationState>();
    s->name_ = std::move(name);
    s->clip_ = std::move(c);
    s->owner_ = this;
    s->wrapMode = s->clip_->wrapMode;
    // Bindings are kept as indices, which stay valid when the binding list grows.
    for (const FloatCurve& curve : s->clip_->curves) s->curveBindings_.push_back(bindingFor(curve));
    for (auto& old : states_)
        if (old->name_ == s->name_) {
            // Refilled, not freed: an event handler may be running on it.
            stopState(*old);
            old->clip_ = std::move(s->clip_);
            old->wrapMode = s->wrapMode;
            old->speed = 1;
            old->curveBindings_ = std::move(s->curveBindings_);
            return old.get();
        }
    states_.push_back(std::move(s));
    return states_.back().get();
}

int Animation::bindingFor(const FloatCurve& c) {
    // Clips that drive the same field must get the same entry, or each would write its own value
    // and the last would win instead of blending.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].path == c.path && bindings_[i].component == c.component && bindings_[i].field == c.field)
            return static_cast<int>(i);
    Binding b;
    b.path = c.path;
    b.component = c.component;
    b.field = c.field;
    bindings_.push_back(std::move(b));
    return static_cast<int>(bindings_.size() - 1);
}

AnimationState* Animation::state(std::string_view name) {
    ensureStates();
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    // The lookup may build the states on first use, hence the cast.
    return const_cast<Animation*>(this)->state(name);
}

int Animation::clipCount() const {
    const_cast<Animation*>(this)->ensureStates();
    return static_cast<int>(states_.size());
}

AnimationState* Animation::find(std::string_view name, const char* what) {
    AnimationState* s = state(name);
    if (!s && Log::enabled()) Log::warningf("Animation.", what, ": no clip named \"", name, "\" on ", object().name());
    return s;
}

void Animation::onCreate() { ensureStates(); }

void Animation::onEnable() {
    world().system<AnimSystem>().animations().add(*this);
    // Runs on the first enabling only. A play, crossFade or stop called before it has already
    // cleared the flag, so an explicit choice is not overridden.
    if (autoPlayPending_ && playOnCreate && clip) play();
    autoPlayPending_ = false;
}

void Animation::onDisable() {
    if (AnimSystem* sys = world().findSystem<AnimSystem>()) sys->animations().remove(*this);
}

// ---- Control ----------------------------------------------------------------------

void Animation::stopState(AnimationState& s) {
    s.enabled_ = false;
    s.time_ = 0;
    s.weight_ = 0;
    s.targetWeight_ = 0;
    s.fadeRate_ = 0;
    s.includeStart_ = false;
    ++s.generation_;
}

void Animation::startState(AnimationState& s) {
    // A running state goes on from where it is, so playing it again does not restart it. For a
    // stopped one the time is left as set, which lets setTime choose the starting point
    // beforehand.
    if (s.enabled_) return;
    s.enabled_ = true;
    s.includeStart_ = true;
    ++s.generation_;
}

bool Animation::stopsWith(const AnimationState& other, const AnimationState& s, PlayMode mode) const {
    return &other != &s && (mode == PlayMode::StopAll || other.layer == s.layer);
}

bool Animation::play(PlayMode mode) {
    if (!clip) {
        autoPlayPending_ = false;
        Log::warning(Log::join("Animation.play: ", object().name(), " has no default clip"));
        return false;
    }
    return play(clip->name, mode);
}

bool Animation::play(std::string_view name, PlayMode mode) {
    autoPlayPending_ = false;
    AnimationState* s = find(name, "play");
    if (!s) return false;
    for (auto& o : states_)
        if (o->enabled_ && stopsWith(*o, *s, mode)) stopState(*o);
    startState(*s);
    // Takes full weight at once, and also rescues a state that was fading out.
    s->weight_ = s->targetWeight_ = 1;
    s->fadeRate_ = 0;
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeLength, PlayMode mode) {
    // Written as a negation so that NaN, like zero or a negative length, falls back to an
    // immediate play.
    if (!(fadeLength > 0)) return play(name, mode);
    autoPlayPending_ = false;
    AnimationState* s = find(name, "crossFade");
    if (!s) return false;
    for (auto& o : states_) {
        if (!o->enabled_ || !stopsWith(*o, *s, mode)) continue;
        // A state without weight would get a fade rate of 0, and update ends a fade only while the
        // rate is above 0, so it would run on unseen.
        if (o->weight_ <= 0) {
            stopState(*o);
            continue;
        }
        o->targetWeight_ = 0;
        // The rate is taken from the present weight, so the fade lasts fadeLength wherever it
        // begins: 0.6 over 0.3 s falls by 2 per second.
        o->fadeRate_ = o->weight_ / fadeLength;
    }
    if (!s->enabled_) {
        startState(*s);
        s->weight_ = 0;
    }
    s->targetWeight_ = 1;
    s->fadeRate_ = (1 - s->weight_) / fadeLength;
    return true;
}

void Animation::stop() {
    autoPlayPending_ = false;
    ensureStates();
    for (auto& s : states_) stopState(*s);
}

void Animation::stop(std::string_view name) {
    autoPlayPending_ = false;
    if (AnimationState* s = find(name, "stop")) stopState(*s);
}

void Animation::rewind() {
    ensureStates();
    for (auto& s : states_) s->setTime(0);
}

void Animation::rewind(std::string_view name) {
    if (AnimationState* s = find(name, "rewind")) s->setTime(0);
}

bool Animation::isPlaying() const {
    // States that are fading out count too; a Once clip stops counting after the step that reaches
    // its end.
    for (auto& s : states_)
        if (s->enabled_) return true;
    return false;
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled_;
}

// ---- The step ----------------------------------------------------------------------

void Animation::update(float dt) {
    // A zero, negative or NaN step changes nothing, so a frozen game sends no events and writes no
    // fields.
    if (!(dt > 0)) return;
    for (auto& b : bindings_) b.sum = b.weight = 0;

    // Event handlers may add clips: walk by index over the states there now.
    std::size_t n = states_.size();
    for (std::size_t i = 0; i < n && i < states_.size(); ++i) {
        // The states are held by pointer, so this reference survives a handler that adds clips and
        // grows the list. Clips added that way are first stepped next frame.
        AnimationState& s = *states_[i];
        if (!s.enabled_) continue;

        if (s.fadeRate_ > 0) {
            float step = s.fadeRate_ * dt;
            if (std::abs(s.targetWeight_ - s.weight_) <= step) {
                s.weight_ = s.targetWeight_;
                s.fadeRate_ = 0;
            } else {
                s.weight_ += s.targetWeight_ > s.weight_ ? step : -step;
            }
            // A finished fade-out stops before its time advances, so it sends no more events and
            // adds nothing to the blend.
            if (s.weight_ <= 0 && s.targetWeight_ <= 0) {
                stopState(s);
                continue;
            }
        }

        double len = s.length();
        double t0 = s.time_;
        double t1 = t0 + static_cast<double>(s.speed) * dt;
        bool ends = false;
        // The time is cut to the clip's end, so events there still fire: with a length of 1, a
        // step from 0.98 by 0.05 ends at 1 and not 1.03. Going back, the end is 0.
        if (s.effectiveWrapMode() == WrapMode::Once && ((s.speed > 0 && t1 >= len) || (s.speed < 0 && t1 <= 0))) {
            t1 = s.speed > 0 ? len : 0.0;
            ends = true;
        }
        // Stored before the events are sent, so that a handler reads the new time and a setTime
        // made by it is not overwritten.
        s.time_ = t1;
        // False means a handler stopped, restarted or moved this state; going on could stop a clip
        // it has just restarted.
        if (!fireEvents(s, t0, t1)) continue;
        accumulate(s);
        // Stopped only after its curves are added, because stopping clears the weight and time and
        // the final pose would be lost.
        if (ends) stopState(s);
    }

    // Dividing by the total weight gives an average: values 0 and 8 at weights 0.25 and 0.75 write
    // 6. A lone clip therefore writes its full value even at the start of a fade. The handle is
    // checked because the address points into that component.
    for (auto& b : bindings_)
        if (b.weight > 0 && b.target) *b.address = static_cast<float>(b.sum / b.weight);
}

bool Animation::call(AnimationState& s, const AnimationEvent& e) {
    // A restarted state is enabled again, so the enabled flag alone would miss the change.
    std::uint32_t gen = s.generation_;
    object().sendMessage(e.methodId, e.arg);
    return s.generation_ == gen && s.enabled_;
}

// Events at clip times in (from, to] going forward, [to, from) going back;
// the start is included when closedStart.
bool Animation::fireSegment(AnimationState& s, double from, double to, bool closedStart) {
    const auto& events = s.clip_->events;
    if (from <= to) {
        for (const AnimationEvent& e : events) {
            // Leaving early relies on the clip's events being sorted by time.
            if (e.time > to) break;
            // The open start keeps an event from firing twice: one at 0.5 fires in the step from
            // 0.4 to 0.5, but not in the next from 0.5 to 0.6.
            if (e.time > from || (closedStart && e.time == from))
                if (!call(s, e)) return false;
        }
    } else {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->time < to) break;
            if (it->time < from || (closedStart && it->time == from))
                if (!call(s, *it)) return false;
        }
    }
    return true;
}

bool Animation::fireAt(AnimationState& s, double at) {
    for (const AnimationEvent& e : s.clip_->events)
        if (e.time == at && !call(s, e)) return false;
    return true;
}

bool Animation::fireEvents(AnimationState& s, double t0, double t1) {
    bool closed = s.includeStart_;
    // Cleared before any handler runs, so that a handler's setTime or restart can set it again for
    // the next step.
    s.includeStart_ = false;
    if (s.clip_->events.empty()) return true;
    // Held for the walk: a handler may swap the state's clip.
    std::shared_ptr<AnimationClip> keep = s.clip_;
    const double len = s.length();
    WrapMode mode = s.effectiveWrapMode();

    if (len <= 0 || (mode != WrapMode::Loop && mode != WrapMode::PingPong)) {
        // One pass: the clip time is the play time held to the clip.
        double a = std::clamp(t0, 0.0, std::max(len, 0.0)), b = std::clamp(t1, 0.0, std::max(len, 0.0));
        if (a == b && !closed) return true;
        return fireSegment(s, a, b, closed);
    }
    // With no movement, as at speed 0, only events at a freshly set start can fire, and only once.
    if (t0 == t1) return closed ? fireAt(s, s.localTime()) : true;

    // Walk the play time piece by piece, each piece one pass [k·len, (k+1)·len].
    const int dir = t1 > t0 ? 1 : -1;
    // On a boundary the direction picks the pass: with a length of 2 and a start at 4, going
    // forward takes pass 2, from 4 to 6, and going back takes pass 1, from 2 to 4.
    double k = dir > 0 ? std::floor(t0 / len) : std::ceil(t0 / len) - 1;
    double at = t0;
    // The cap bounds the work when a clip is very short for the step. The state's time has already
    // moved to t1, so only the events of the remaining passes are dropped.
    for (int pass = 0; pass < kMaxPassesPerStep && at != t1; ++pass, k += dir) {
        double start = k * len, end = start + len;
        double next = dir > 0 ? std::min(t1, end) : std::max(t1, start);
        double u0 = std::clamp(at - start, 0.0, len), u1 = std::clamp(next - start, 0.0, len);
        // Odd passes run from the clip's end to its start, matching localTime; the absolute value
        // makes pass -1 odd as well.
        bool backwardPass = mode == WrapMode::PingPong && std::fmod(std::abs(k), 2.0) == 1.0;
        if (backwardPass) {
            u0 = len - u0;
            u1 = len - u1;
        }
        if (!fireSegment(s, u0, u1, closed)) return false;
        // A loop's end is the next pass's start: its events at 0 (or, going
        // back, at the end) belong to this same instant.
        if (mode == WrapMode::Loop && dir > 0 && next == end && !fireAt(s, 0)) return false;
        if (mode == WrapMode::Loop && dir < 0 && next == start && !fireAt(s, len)) return false;
        // Events on the boundary have fired by now. A loop of length 1 going from 0.9 to 1.2 fires
        // those after 0.9 up to 1, then those at 0, then those after 0 up to 0.2.
        closed = false;
        at = next;
    }
    return true;
}

// ---- Curves ------------------------------------------------------------------------

void Animation::accumulate(AnimationState& s) {
    if (s.curveBindings_.empty() || s.weight_ <= 0) return;
    float t = s.localTime();
    for (std::size_t i = 0; i < s.curveBindings_.size(); ++i) {
        int bi = s.curveBindings_[i];
        if (bi < 0) continue;
        Binding& b = bindings_[static_cast<std::size_t>(bi)];
        if (!b.resolved && !resolve(b)) continue;
        // Passes over a binding whose lookup failed earlier.
        if (!b.target) continue;
        b.sum += static_cast<double>(s.weight_) * s.clip_->curves[i].evaluate(t);
        b.weight += s.weight_;
    }
}

bool Animation::resolve(Binding& b) {
    b.resolved = true;  // tried once; a missing target is reported once
    Object* o = b.path.empty() ? &object() : object().findChild(b.path);
    if (!o) {
        Log::warning(Log::join("Animation: ", object().name(), " has no child \"", b.path, "\" for a curve"));
        return false;
    }
    for (auto& c : o->components()) {
        // Climbs through the base classes, so a curve may name a base of the component that is
        // really there.
        for (const ClassInfo* cls = &c->classInfo(); cls; cls = cls->base) {
            if (cls->name != b.component) continue;
            const FieldInfo* f = cls->findField(b.field);
            // The type check is what makes the cast to a float pointer below valid. A mismatch
            // ends the search without trying further components.
            if (!f || f->kind != FieldKind::Float || f->isList) {
                Log::warning(Log::join("Animation: ", b.component, " has no float field \"", b.field, "\""));
                return false;
            }
            b.target = Handle<Component>(c.get());
            b.address = static_cast<float*>(f->address(*c));
            return true;
        }
    }
    Log::warning(Log::join("Animation: ", o->name(), " has no ", b.component, " for a curve on ", b.field));
    return false;
}

}  // namespace engine
