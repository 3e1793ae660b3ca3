/*
 * Checks clip playback by stepping a small world by hand and comparing clip time, weights, fired
 * events and driven fields with values worked out in advance. Most playback tests share one object
 * that carries both an Animation and a probe: the animation calls the probe's methods and writes
 * its fields by name, and the tests read the results back from the probe. Step sizes are mostly
 * binary fractions, which keep the sums exact. The later tests need no animated object: they parse
 * clip text, look up the clip's resource loader and run the level fade on real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animation.h"
#include "engine/anim/LevelFade.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Receives animation events and carries the floats a camera clip drives.
class KickProbe : public Component {
    ZK_COMPONENT(KickProbe, Component)
public:
    float CameraYawAmt = 0;
    float CameraPitchAmt = 0;
    std::vector<std::string> heard;
    Animation* stopOnHalf = nullptr;

    // Events and curves find their targets by these strings, so they must match the names used in
    // the clips below. The heard list is left unbound, and the missing-target test depends on
    // that.
    static void bind(ClassBinder<KickProbe>& b) {
        b.field("CameraYawAmt", &KickProbe::CameraYawAmt);
        b.field("CameraPitchAmt", &KickProbe::CameraPitchAmt);
        b.method("At0", &KickProbe::At0);
        b.method("AtHalf", &KickProbe::AtHalf);
        b.method("AtEnd", &KickProbe::AtEnd);
        b.method("Sound", &KickProbe::Sound);
    }
    void At0() { heard.push_back("0"); }
    // Records the event first and then stops the animation from inside its own event call, so a
    // test can see that the remaining events are dropped. With the pointer null it only records.
    void AtHalf() {
        heard.push_back("half");
        if (stopOnHalf) stopOnHalf->stop();
    }
    void AtEnd() { heard.push_back("end"); }
    void Sound(std::string s) { heard.push_back("sound " + s); }
};

// The members depend on their order: the world comes first, the object is created in it, and both
// components are added to that object. The object's name, camera, appears in the warning text one
// test expects.
class AnimationTest : public ::testing::Test {
protected:
    World world;
    Object& obj = world.createObject("camera");
    KickProbe& probe = obj.addComponent<KickProbe>();
    Animation& anim = obj.addComponent<Animation>();

    // A 1-second clip with events at its start, middle and end.
    std::shared_ptr<AnimationClip> eventClip(std::string name, WrapMode wrap) {
        auto c = AnimationClip::make(std::move(name), 1.0f, wrap);
        c->addEvent(0.0f, "At0");
        c->addEvent(0.5f, "AtHalf");
        c->addEvent(1.0f, "AtEnd");
        return c;
    }
    // A clip that holds the probe's yaw at `value` for its whole length.
    std::shared_ptr<AnimationClip> yawClip(std::string name, float value) {
        auto c = AnimationClip::make(std::move(name), 1.0f, WrapMode::Loop);
        // A single key makes the curve constant, so during a cross-fade the yaw depends only on
        // the clip weights.
        c->addCurve({"", "KickProbe", "CameraYawAmt", {{0, value}}});
        return c;
    }
    void steps(int n, float dt) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

// ---- Wrap modes ---------------------------------------------------------------

TEST_F(AnimationTest, WrapModesOverTime) {
    struct Case {
        const char* name;
        WrapMode clipMode;
        WrapMode animationDefault;
        float speed;
        float startNormalized;
        std::vector<float> local;  // clip time after each 0.25 s step
        std::vector<bool> playing;
        // Normalized time counts clip lengths and is not wrapped: a loop stands at 1.5 after six
        // 0.25 s steps, while a clip that stopped by itself is back at 0.
        float finalNormalized;
    };
    // Each clip lasts one second, so seconds and normalized time are the same number. At double
    // speed a step covers 0.5, so the second step reaches the end and stops the clip. The
    // backwards loop starts at 0.5 and runs 1.5 back to -1, passing local times 0.25, 0, 0.75,
    // 0.5, 0.25 and 0. A forward loop that lands exactly on its end reads 0, not 1.
    std::vector<Case> cases = {
        {"once stops and rewinds at its end",
         WrapMode::Once,
         WrapMode::Default,
         1,
         0,
         {0.25f, 0.5f, 0.75f, 0, 0, 0},
         {true, true, true, false, false, false},
         0},
        {"loop starts over",
         WrapMode::Loop,
         WrapMode::Default,
         1,
         0,
         {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f},
         {true, true, true, true, true, true},
         1.5f},
        {"ping-pong runs back",
         WrapMode::PingPong,
         WrapMode::Default,
         1,
         0,
         {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f},
         {true, true, true, true, true, true},
         1.5f},
        {"clamp forever holds the end, time goes on",
         WrapMode::ClampForever,
         WrapMode::Default,
         1,
         0,
         {0.25f, 0.5f, 0.75f, 1, 1, 1},
         {true, true, true, true, true, true},
         1.5f},
        {"default follows the animation's default",
         WrapMode::Default,
         WrapMode::Loop,
         1,
         0,
         {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f},
         {true, true, true, true, true, true},
         1.5f},
        {"default of default is once",
         WrapMode::Default,
         WrapMode::Default,
         1,
         0,
         {0.25f, 0.5f, 0.75f, 0, 0, 0},
         {true, true, true, false, false, false},
         0},
        {"double speed ends twice as soon",
         WrapMode::Once,
         WrapMode::Default,
         2,
         0,
         {0.5f, 0, 0, 0, 0, 0},
         {true, false, false, false, false, false},
         0},
        {"backwards from the end, clamped at the start",
         WrapMode::ClampForever,
         WrapMode::Default,
         -1,
         1,
         {0.75f, 0.5f, 0.25f, 0, 0, 0},
         {true, true, true, true, true, true},
         -0.5f},
        {"backwards once stops at the start",
         WrapMode::Once,
         WrapMode::Default,
         -1,
         1,
         {0.75f, 0.5f, 0.25f, 0, 0, 0},
         {true, true, true, false, false, false},
         0},
        {"backwards loop wraps to the end",
         WrapMode::Loop,
         WrapMode::Default,
         -1,
         0.5f,
         {0.25f, 0, 0.75f, 0.5f, 0.25f, 0},
         {true, true, true, true, true, true},
         -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        anim.wrapMode = c.animationDefault;
        AnimationState* s = anim.addClip(AnimationClip::make("clip", 1.0f, c.clipMode));
        s->speed = c.speed;
        // Set before play, which starts from the state's current time and does not rewind it; the
        // backwards cases need this to begin at the end.
        s->setNormalizedTime(c.startNormalized);
        ASSERT_TRUE(anim.play("clip"));
        for (std::size_t i = 0; i < c.local.size(); ++i) {
            world.step(0.25f);
            EXPECT_FLOAT_EQ(s->localTime(), c.local[i]) << "step " << i + 1;
            EXPECT_EQ(s->enabled(), c.playing[i]) << "step " << i + 1;
        }
        EXPECT_FLOAT_EQ(s->normalizedTime(), c.finalNormalized);
        anim.stop();
    }
}

TEST_F(AnimationTest, TimeScaleZeroFreezesClipsAndEvents) {
    AnimationState* s = anim.addClip(eventClip("fire", WrapMode::Loop));
    anim.play("fire");
    world.step(0.25f);
    Time::setTimeScale(0);
    // A full second of steps at scale 0 would otherwise carry the clip past its middle event, so
    // both the time and the event list show the freeze.
    steps(4, 0.25f);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_EQ(probe.heard, std::vector<std::string>{"0"});
}

// ---- Cross-fade --------------------------------------------------------------

TEST_F(AnimationTest, CrossFadeMovesWeightOverItsTimeAndStopsTheFadedClip) {
    // A holds the yaw at 0 and B at 10, so the blended yaw is ten times B's weight.
    AnimationState* a = anim.addClip(yawClip("A", 0));
    AnimationState* b = anim.addClip(yawClip("B", 10));
    anim.play("A");
    world.step(0.125f);
    ASSERT_TRUE(anim.crossFade("B", 0.5f));

    struct Row {
        float weightA, weightB, yaw;
        bool aPlaying;
    };
    // The fade takes 0.5 s and a step is 0.125 s, so a quarter of the weight moves each step:
    // after the second, 0.5 × 0 + 0.5 × 10 gives 5. The fourth step completes the fade and stops
    // A, and the fifth shows that the result holds.
    std::vector<Row> expected = {
        {0.75f, 0.25f, 2.5f, true}, {0.5f, 0.5f, 5, true}, {0.25f, 0.75f, 7.5f, true},
        {0, 1, 10, false},          {0, 1, 10, false},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        world.step(0.125f);
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(a->weight(), expected[i].weightA);
        EXPECT_FLOAT_EQ(b->weight(), expected[i].weightB);
        EXPECT_FLOAT_EQ(probe.CameraYawAmt, expected[i].yaw);
        EXPECT_EQ(anim.isPlaying("A"), expected[i].aPlaying);
        EXPECT_TRUE(anim.isPlaying("B"));
    }
    EXPECT_FLOAT_EQ(a->time(), 0) << "a faded-out clip is rewound";
}

TEST_F(AnimationTest, CrossFadeModesAndRestarts) {
    struct Case {
        const char* name;
        PlayMode mode;
        bool otherLayerStillPlays;
    };
    for (Case c : {Case{"same layer leaves other layers", PlayMode::StopSameLayer, true},
                   Case{"stop all fades every other clip", PlayMode::StopAll, false}}) {
        SCOPED_TRACE(c.name);
        anim.addClip(yawClip("A", 0));
        anim.addClip(yawClip("B", 10));
        // Layer 1 sets this clip apart from A and B, which share a layer; only the play mode
        // decides whether the fade to B reaches it.
        anim.addClip(yawClip("Overlay", 0))->layer = 1;
        anim.play("A");
        anim.play("Overlay");
        anim.crossFade("B", 0.25f, c.mode);
        // The first step already covers the whole 0.25 s fade, and the second leaves room for the
        // faded clips to stop.
        steps(2, 0.25f);
        EXPECT_FALSE(anim.isPlaying("A"));
        EXPECT_EQ(anim.isPlaying("Overlay"), c.otherLayerStillPlays);
        anim.stop();
    }
}

TEST_F(AnimationTest, CrossFadeToAPlayingClipGoesOnAndRewindRestartsIt) {
    AnimationState* b = anim.addClip(yawClip("B", 1));
    anim.addClip(yawClip("A", 0));
    anim.play("B");
    steps(2, 0.25f);
    anim.crossFade("B", 0.35f);
    world.step(0.25f);
    // Fading to the clip that already plays does not restart it: 0.5 s before the call plus one
    // step gives 0.75.
    EXPECT_FLOAT_EQ(b->time(), 0.75f);
    anim.rewind("B");
    anim.crossFade("B", 0.35f);
    world.step(0.25f);
    // Without the rewind this would read 1 s or the loop's next pass; after it, one step gives
    // 0.25.
    EXPECT_FLOAT_EQ(b->time(), 0.25f);
}

TEST_F(AnimationTest, PlayingAnUnknownClipIsRefusedWithAWarning) {
    // The capture has to exist before the refused calls, or their warnings would be missed.
    LogCapture log;
    EXPECT_FALSE(anim.play("nothing"));
    EXPECT_FALSE(anim.crossFade("nothing", 0.3f));
    EXPECT_TRUE(log.containsPart("no clip named \"nothing\" on camera"));
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, DefaultClipPlaysWhenEnabledUnlessAnotherComponentTookControl) {
    // Created unawake so that the default clip can be assigned first; waking the object is what
    // starts it, with no world step needed.
    Object& auto1 = world.createObjectUnawake("auto");
    auto& a1 = auto1.addComponent<Animation>();
    a1.clip = AnimationClip::make("idle", 1, WrapMode::Loop);
    world.wake(auto1);
    EXPECT_TRUE(a1.isPlaying("idle"));

    Object& stopped = world.createObjectUnawake("stopped");
    auto& a2 = stopped.addComponent<Animation>();
    a2.clip = AnimationClip::make("idle", 1, WrapMode::Loop);
    a2.stop();  // as a driver's creation hook does before the animation's own
    world.wake(stopped);
    EXPECT_FALSE(a2.isPlaying());
}

// ---- Events ---------------------------------------------------------------------

TEST_F(AnimationTest, EventsFireOncePerPassAtTheirTimes) {
    struct Case {
        const char* name;
        WrapMode mode;
        float speed;
        float startNormalized;
        int stepCount;
        float dt;
        std::vector<std::string> heard;
    };
    // A loop's end and next start fall on one instant and both fire, end first, while a ping-pong
    // turn fires its end event once. In the last case one 0.3 s step at speed 4 covers 1.2 s of
    // clip: start, middle, end and the next start, but not the middle at 1.5. The backwards loop
    // runs from 0.75 down to -0.75 and so meets the middle twice.
    std::vector<Case> cases = {
        {"once", WrapMode::Once, 1, 0, 6, 0.25f, {"0", "half", "end"}},
        {"loop: the end and the next start are one instant",
         WrapMode::Loop,
         1,
         0,
         8,
         0.25f,
         {"0", "half", "end", "0", "half", "end", "0"}},
        {"ping-pong turns at the ends", WrapMode::PingPong, 1, 0, 8, 0.25f, {"0", "half", "end", "half", "0"}},
        {"clamp forever fires the end once", WrapMode::ClampForever, 1, 0, 8, 0.25f, {"0", "half", "end"}},
        {"backwards from the end", WrapMode::ClampForever, -1, 1, 8, 0.25f, {"end", "half", "0"}},
        {"backwards loop", WrapMode::Loop, -1, 0.75f, 6, 0.25f, {"half", "0", "end", "half"}},
        {"several passes in one step", WrapMode::Loop, 4, 0, 1, 0.3f, {"0", "half", "end", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The probe is shared by the cases, so events heard in the last one must go before the
        // clip starts.
        probe.heard.clear();
        AnimationState* s = anim.addClip(eventClip("clip", c.mode));
        s->speed = c.speed;
        s->setNormalizedTime(c.startNormalized);
        anim.play("clip");
        steps(c.stepCount, c.dt);
        EXPECT_EQ(probe.heard, c.heard);
        anim.stop();
    }
}

TEST_F(AnimationTest, AHandlerThatStopsTheClipEndsItsEvents) {
    probe.stopOnHalf = &anim;
    anim.addClip(eventClip("clip", WrapMode::Once));
    anim.play("clip");
    // The second step reaches 0.6 and crosses the middle event, whose handler stops the clip. The
    // four steps add up to 1.2 s, so the end event would have fired had the clip gone on.
    steps(4, 0.3f);
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"0", "half"}));
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimationTest, EventArgumentsReachTheMethod) {
    auto c = AnimationClip::make("reload", 1.0f, WrapMode::Once);
    c->addEvent(0.2f, "Sound", Value(std::string("clipout")));
    c->addEvent(0.6f, "Sound", Value(std::string("clipin")));
    // No bound method has this name; the event is passed over and does not disturb the one at the
    // same time.
    c->addEvent(0.6f, "NobodyListens");
    anim.addClip(c);
    anim.play("reload");
    steps(4, 0.25f);
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"sound clipout", "sound clipin"}));
}

// ---- Curves -------------------------------------------------------------------------

TEST_F(AnimationTest, ClipCurvesDriveComponentFields) {
    auto kick = AnimationClip::make("CameraLand", 1.0f, WrapMode::Once);
    kick->addCurve({"", "KickProbe", "CameraYawAmt", {{0, 0}, {0.5f, 2}, {1, 0}}});
    kick->addCurve({"", "KickProbe", "CameraPitchAmt", {{0, -1}, {1, 1}}});
    anim.addClip(kick);
    anim.play("CameraLand");

    // Values between keys are linear: at 0.25 s the yaw is halfway from 0 to 2, and the pitch is
    // -1 + 2 × 0.25 = -0.5. The fourth step lands on the end and still writes the end pose,
    // although a Once clip stops there, and the fifth row shows that the fields keep it.
    std::vector<std::pair<float, float>> expected = {{1, -0.5f}, {2, 0}, {1, 0.5f}, {0, 1}, {0, 1}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        world.step(0.25f);
        EXPECT_FLOAT_EQ(probe.CameraYawAmt, expected[i].first) << "step " << i + 1;
        EXPECT_FLOAT_EQ(probe.CameraPitchAmt, expected[i].second) << "step " << i + 1;
    }
    EXPECT_FALSE(anim.isPlaying()) << "fields keep the end pose after the clip stops";
}

TEST_F(AnimationTest, CurvesReachChildrenAndReportMissingTargetsOnce) {
    Object& child = world.createObject("arm", &obj);
    auto& childProbe = child.addComponent<KickProbe>();
    auto c = AnimationClip::make("swing", 1.0f, WrapMode::Loop);
    // The first string is the path from the animated object to the target, here the child; an
    // empty path means the object itself. The parent's probe has the same field and must stay at
    // 0.
    c->addCurve({"arm", "KickProbe", "CameraYawAmt", {{0, 3}}});
    c->addCurve({"", "NoSuchComponent", "x", {{0, 3}}});
    // The component exists but heard is not a bound field, so this fails for a different reason
    // than the curve above.
    c->addCurve({"", "KickProbe", "heard", {{0, 3}}});
    anim.addClip(c);
    LogCapture log;
    anim.play("swing");
    steps(3, 0.25f);
    EXPECT_FLOAT_EQ(childProbe.CameraYawAmt, 3);
    EXPECT_FLOAT_EQ(probe.CameraYawAmt, 0);
    int warnings = 0;
    for (auto& l : log.lines()) warnings += l.level == LogLevel::Warning;
    // One warning for each of the two broken curves; a warning on every step would make six.
    EXPECT_EQ(warnings, 2);
}

// ---- Clip files -------------------------------------------------------------------

TEST(AnimationClipFile, ReadsLengthWrapEventsAndCurves) {
    std::string error;
    // The text lists both the events and the curve's keys out of time order, so the checks below
    // also show that loading sorts them. The clip's name is the last part of the resource path.
    auto c = AnimationClip::fromJson("Anims/CameraLand", R"({
        "length": 0.5, "wrapMode": "pingPong",
        "events": [ { "time": 0.4, "method": "B" }, { "time": 0.1, "method": "A", "arg": 2 } ],
        "curves": [ { "component": "CameraKick", "field": "CameraYawAmt", "keys": [[0.5, 1], [0, 0]] } ] })",
                                     error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name, "CameraLand");
    EXPECT_FLOAT_EQ(c->length, 0.5f);
    EXPECT_EQ(c->wrapMode, WrapMode::PingPong);
    ASSERT_EQ(c->events.size(), 2u);
    EXPECT_EQ(c->events[0].method, "A");
    // std::get throws if the argument was stored as another type, so this also checks that a whole
    // number arrives as an int.
    EXPECT_EQ(std::get<int>(c->events[0].arg), 2);
    // Halfway between the key at 0 and the key at 0.5, hence halfway from 0 to 1.
    EXPECT_FLOAT_EQ(c->curves[0].evaluate(0.25f), 0.5f);
}

TEST(AnimationClipFile, RefusesBadFilesWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each case is refused for one cause, and the reason is a fragment the message must contain.
    // The large numbers are valid JSON but out of range: 1e300 does not fit a float, and
    // 4294967296 is 2 to the 32nd, too big for a 32-bit int.
    for (Case c :
         {Case{"[1]", "expects an object, got a list"}, Case{"{}", "length"}, Case{R"({"length": -1})", "length"},
          Case{R"({"length": 1, "wrapMode": "bounce"})", "wrapMode"},
          Case{R"({"length": 1, "events": [{"time": 2, "method": "A"}]})", "outside the clip"},
          Case{R"({"length": 1, "events": [{"time": 0.5}]})", "method"}, Case{R"({"length": 1e300})", "length"},
          Case{R"({"length": 1, "events": [{"time": 0.5, "method": "A", "arg": 4294967296}]})", "arg"},
          Case{R"({"length": 1, "curves": [{"component": "C", "field": "f", "keys": []}]})", "keys"}}) {
        // Declared inside the loop so that a message left by one case cannot satisfy the next.
        std::string error;
        EXPECT_FALSE(AnimationClip::fromJson("x", c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(AnimationClipFile, IsARegisteredResourceKind) {
    const ResourceKind* k = ResourceKinds::forType(typeid(AnimationClip));
    ASSERT_TRUE(k);
    std::string error;
    auto r = k->load("Anims/Fire", R"({"length": 0.25})", error);
    // The loader returns a general resource pointer, so the cast checks that a clip was really
    // built.
    ASSERT_TRUE(std::dynamic_pointer_cast<AnimationClip>(r)) << error;
}

// ---- Level fade -------------------------------------------------------------------

TEST(LevelFadeTest, FadesOnRealTimeAndRunsTheContinuationOnce) {
    World world;
    auto& fade = world.system<LevelFade>();
    // With game time stopped, a fade that ran on scaled time would never move.
    Time::setTimeScale(0);  // a reload from the pause screen
    int loads = 0;
    fade.fadeOut(Color::black(), 0.5f, [&] { ++loads; });
    std::vector<float> alphas;
    for (int i = 0; i < 5; ++i) {
        world.step(0.125f);
        alphas.push_back(fade.overlay().a);
    }
    // Each 0.125 s step is a quarter of the fade. The fourth reaches full cover, and the fifth
    // shows that the alpha stays there and the continuation is not run again.
    EXPECT_EQ(alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 1}));
    EXPECT_EQ(loads, 1);
    fade.fadeIn(Color::black(), 0.5f);
    world.step(0.25f);
    // Fading in runs the other way: half of the 0.5 s has passed, so the alpha is down from 1 to
    // 0.5 and the fade is still going.
    EXPECT_FLOAT_EQ(fade.overlay().a, 0.5f);
    EXPECT_TRUE(fade.fading());
}

}  // namespace
