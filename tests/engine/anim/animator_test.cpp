/*
 * Drives an Animator through a small hand-built controller and checks which state each layer is in
 * after a known amount of time. A fixture test gets a fresh world with one animated object, writes
 * parameters, steps the world, then reads back state, normalised time or layer weight. Expected
 * times are counts of 0.25 s steps set against the lengths in enemyController(), so changing a
 * length, a fade or the order of states there shifts results further down. The remaining tests
 * build controllers from JSON or in code and check that broken ones are refused with a message
 * naming the cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The shape of an enemy's machine: base-layer states entered by an integer
// code from any state, a reload that hands back to idle at its end, a hit
// reaction on a trigger, and an upper-body layer.
std::shared_ptr<AnimatorController> enemyController() {
    auto c = std::make_shared<AnimatorController>();
    // The default of -1 matches none of the codes tested below (0, 2 and 5), so the base layer
    // stays put until a test writes one.
    c->addParameter("iBLState", ParameterType::Int, -1);
    c->addParameter("iNLState", ParameterType::Int, -1);
    c->addParameter("fShoot", ParameterType::Float);
    c->addParameter("hit", ParameterType::Trigger);
    c->addParameter("crouched", ParameterType::Bool);
    auto& base = c->addLayer("Base Layer");
    // No default state is named, so the first one added becomes the layer's start. Keep idle first
    // here, and empty first in the upper layer.
    base.addState("idle", 1, true);
    base.addState("run", 0.5f, true);
    base.addState("reload", 2);
    base.addState("hited", 0.5f);
    base.addState("crouch", 1, true);
    base.addTransition("", "run").when("iBLState", ConditionMode::Equals, 0);
    // The one transition with a duration: run stays current for the 0.25 s fade, while the other
    // transitions switch within a single step.
    base.addTransition("", "reload").when("iBLState", ConditionMode::Equals, 2).over(0.25f);
    base.addTransition("", "idle").when("iBLState", ConditionMode::Equals, 5);
    base.addTransition("reload", "idle").atExitTime(1);
    // Leaves from idle alone, unlike the integer codes, which apply from whichever state the layer
    // is in.
    base.addTransition("idle", "hited").when("hit", ConditionMode::If);
    base.addTransition("hited", "idle").atExitTime(1);
    base.addTransition("idle", "crouch")
        .when("crouched", ConditionMode::If)
        .when("fShoot", ConditionMode::Greater, 0.5f);
    auto& upper = c->addLayer("New Layer");
    upper.addState("empty", 1, true);
    upper.addState("shoot", 0.25f, true);
    upper.addTransition("", "shoot").when("iNLState", ConditionMode::Equals, 0);
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // World comes first because members are initialised in order, and both references below point
    // at things the world creates.
    World world;
    Object& obj = world.createObject("terrorist");
    Animator& animator = obj.addComponent<Animator>();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
    // animator that has no controller.
    void SetUp() override { ASSERT_TRUE(animator.setController(enemyController())); }
    // A step of 0.25 s is exact in binary, so sums of steps carry no rounding and an exit time
    // falls on the expected step, not one later.
    void steps(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

TEST_F(AnimatorTest, StartsInEachLayersDefaultStateWithDefaults) {
    EXPECT_TRUE(animator.isInState(0, "Base Layer.idle"));
    EXPECT_TRUE(animator.isInState(1, "New Layer.empty"));
    EXPECT_EQ(animator.getInteger("iBLState"), -1);
    EXPECT_FLOAT_EQ(animator.layerWeight(0), 1);
    EXPECT_FLOAT_EQ(animator.layerWeight(1), 0);
    EXPECT_EQ(animator.layerIndex("New Layer"), 1);
}

TEST_F(AnimatorTest, FollowsTransitionsOnConditionsAndExitTime) {
    // The driver's rule: write the code until the layer is in the state, then -1.
    struct Step {
        int code;  // written before the step; 99 = leave as is
        const char* expectedState;
        bool inTransition;
    };
    std::vector<Step> script = {
        {0, "Base Layer.run", false},   // immediate transition
        {-1, "Base Layer.run", false},  // stays: nothing asks to leave
        {2, "Base Layer.run", true},    // reload fades in over 0.25 s; run is still current
        {-1, "Base Layer.reload", false}, {99, "Base Layer.reload", false},  // 0.25 of 2 s
    };
    // The step that enters a state adds nothing to its time. Reload begins to fade in on the third
    // step at 0 s, has 0.25 s after the fourth and 0.5 s after the fifth, which is 0.25 of its 2
    // s. The fourth step also writes -1 in mid-fade, and the fade still completes.
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i].code != 99) animator.setInteger("iBLState", script[i].code);
        world.step(0.25f);
        SCOPED_TRACE("step " + std::to_string(i + 1));
        EXPECT_TRUE(animator.isInState(0, script[i].expectedState)) << animator.currentState(0).fullName;
        EXPECT_EQ(animator.isInTransition(0), script[i].inTransition);
    }
    // The reload's normalised time reaches 1 after its 2 s, then exit time hands it to idle.
    AnimatorStateInfo reload = animator.currentState(0);
    EXPECT_TRUE(reload.isName("reload"));
    EXPECT_FLOAT_EQ(reload.normalizedTime, 0.25f);
    // Five more steps bring reload from 0.5 s to 1.75 s, and 1.75 / 2 = 0.875, still short of its
    // exit time. The single step after that reaches 2 s and leaves in the same step.
    steps(5);
    EXPECT_TRUE(animator.isInState(0, "Base Layer.reload"));
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.875f);
    world.step(0.25f);
    EXPECT_TRUE(animator.isInState(0, "Base Layer.idle"));
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatUsesThem) {
    animator.setTrigger("hit");
    // A trigger reads as a bool: true while it is pending, false once a transition has used it up.
    EXPECT_TRUE(animator.getBool("hit"));
    world.step(0.25f);
    EXPECT_TRUE(animator.isInState(0, "hited"));
    EXPECT_FALSE(animator.getBool("hit"));
    steps(2);  // 0.5 s clip ends: back to idle, and no second hit
    EXPECT_TRUE(animator.isInState(0, "idle"));
    // Two further steps would show a second hit if the trigger were still set, since idle is where
    // it is tested.
    steps(2);
    EXPECT_TRUE(animator.isInState(0, "idle"));
}

TEST_F(AnimatorTest, AllConditionsMustHold) {
    animator.setBool("crouched", true);
    // Only one of the two conditions holds here: fShoot is still at its default, which is not
    // above 0.5. Writing 0.75 meets the second.
    world.step(0.25f);
    EXPECT_TRUE(animator.isInState(0, "idle"));
    animator.setFloat("fShoot", 0.75f);
    world.step(0.25f);
    EXPECT_TRUE(animator.isInState(0, "crouch"));
}

TEST_F(AnimatorTest, LayersRunApartWithTheirOwnWeights) {
    // The id comes from the name alone, without an animator or controller, and must reach the same
    // parameter as the name does.
    int upperId = Animator::parameterId("iNLState");
    animator.setLayerWeight(1, 1.5f);
    animator.setInteger(upperId, 0);
    world.step(0.25f);
    EXPECT_FLOAT_EQ(animator.layerWeight(1), 1) << "weights are held to 0..1";
    EXPECT_TRUE(animator.isInState(1, "New Layer.shoot"));
    EXPECT_TRUE(animator.isInState(0, "Base Layer.idle"));
    EXPECT_EQ(animator.getInteger(upperId), animator.getInteger("iNLState"));
}

TEST_F(AnimatorTest, AnyStateDoesNotReenterTheStateItIsIn) {
    animator.setInteger("iBLState", 0);
    world.step(0.25f);
    world.step(0.25f);  // the code is still 0: run keeps its time instead of restarting
    // Run is entered at time 0 on the first step and gains 0.25 s on the second: 0.25 / 0.5 = 0.5.
    // Re-entering on each step would leave it at 0.
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsTheMachine) {
    Time::setTimeScale(0);
    animator.setInteger("iBLState", 0);
    // Code 0 would enter run on the first step if time were moving. With the scale at 0, even a
    // transition without a duration has to wait.
    steps(3);
    EXPECT_TRUE(animator.isInState(0, "idle"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredWithOneWarning) {
    LogCapture log;
    animator.setFloat("iBLState", 3);  // an int
    animator.setFloat("iBLState", 3);
    animator.setInteger("nothing", 1);
    EXPECT_EQ(animator.getInteger("iBLState"), -1);
    // Three bad writes give two lines: the repeated float write to iBLState is reported once, and
    // the unknown name adds the other.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.containsPart("parameter iBLState is of type int, not float"));
    EXPECT_TRUE(log.containsPart("no parameter nothing"));
}

TEST_F(AnimatorTest, PlayJumpsToAState) {
    // The third argument is a normalised time, so 0.5 is 1 s into the 2 s reload. No world step is
    // needed before the state can be read.
    EXPECT_TRUE(animator.play("Base Layer.reload", 0, 0.5f));
    EXPECT_TRUE(animator.isInState(0, "reload"));
    EXPECT_FLOAT_EQ(animator.currentState(0).normalizedTime, 0.5f);
    LogCapture log;
    EXPECT_FALSE(animator.play("fly"));
    EXPECT_TRUE(log.containsPart("no state fly"));
}

// ---- Controller definitions -------------------------------------------------------

TEST(AnimatorControllerFile, ReadsAndRunsAMachine) {
    std::string error;
    // The default state is the second one listed, so the test can tell that defaultState is
    // honoured over the first-added rule. The transition has no source and therefore applies from
    // any state.
    auto c = AnimatorController::fromJson("Anims/Hostage", R"({
        "parameters": [ { "name": "iBLState", "type": "int", "default": -1 } ],
        "layers": [ { "name": "Base Layer", "defaultState": "down",
          "states": [ { "name": "up", "length": 1.5 }, { "name": "down", "length": 1, "loop": true } ],
          "transitions": [ { "to": "up", "conditions": [ { "parameter": "iBLState", "mode": "equals", "threshold": 0 } ] } ] } ] })",
                                          error);
    ASSERT_TRUE(c) << error;
    World world;
    auto& a = world.createObject("hostage").addComponent<Animator>();
    a.setController(c);
    EXPECT_TRUE(a.isInState(0, "Base Layer.down"));
    a.setInteger("iBLState", 0);
    world.step(0.25f);
    EXPECT_TRUE(a.isInState(0, "Base Layer.up"));
    EXPECT_FLOAT_EQ(a.currentState(0).length, 1.5f);
}

TEST(AnimatorControllerFile, RefusesBrokenDefinitions) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Wraps a transition in a definition that is otherwise sound, with a float f, a bool b and
    // states a and b, so an error can come from that transition alone.
    auto layer = [](const char* transitions) {
        return std::string(R"({"parameters": [{"name": "f", "type": "float"}, {"name": "b", "type": "bool"}],
            "layers": [{"name": "L", "states": [{"name": "a"}, {"name": "b"}], "transitions": [)") +
               transitions + "]}]}";
    };
    std::vector<std::pair<std::string, std::string>> cases = {
        {"{}", "at least one layer"},
        {R"({"layers": [{"name": "L"}]})", "no states"},
        {layer(R"({"to": "c", "exitTime": 1})"), "no state \"c\""},
        {layer(R"({"to": "b"})"), "needs a condition or an exit time"},
        {layer(R"({"to": "b", "conditions": [{"parameter": "g", "mode": "if"}]})"), "no parameter \"g\""},
        {layer(R"({"to": "b", "conditions": [{"parameter": "f", "mode": "equals"}]})"), "can only be greater or less"},
        {layer(R"({"to": "b", "conditions": [{"parameter": "b", "mode": "greater"}]})"), "cannot be tested"},
        {layer(R"({"to": "b", "conditions": [{"parameter": "b", "mode": "sometimes"}]})"),
         "mode: unknown \"sometimes\""},
        {R"({"parameters": [{"name": "p", "type": "colour"}], "layers": []})", "type: unknown \"colour\""},
        {R"({"layers": [{"name": "L", "states": [{"name": "a", "length": 0}]}]})",
         "states[0]: length: expects a number above 0, got 0"},
    };
    for (auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::fromJson("x", text, error)) << text;
        // Matches a fragment, so the wording around the reason may change as long as the cause is
        // still named.
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
    }
}

TEST(AnimatorControllerFile, AnUnfinishableControllerIsRefusedByTheAnimator) {
    auto c = std::make_shared<AnimatorController>();
    c->addLayer("L").addState("a");
    // Building in code lets a transition name a state that does not exist; the mistake surfaces
    // when the animator is given the controller.
    c->layers[0].addTransition("a", "missing").atExitTime(1);
    World world;
    auto& a = world.createObject("o").addComponent<Animator>();
    LogCapture log;
    EXPECT_FALSE(a.setController(c));
    // A refused controller is not kept, and state queries on an animator without one answer false.
    EXPECT_FALSE(a.controller);
    EXPECT_TRUE(log.containsPart("no state \"missing\""));
    EXPECT_FALSE(a.isInState(0, "L.a"));
}

}  // namespace
