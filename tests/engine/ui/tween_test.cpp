/*
 * Checks how tweens move a value over time: direction, finishing, resetting, pausing and the
 * property each kind writes. The timeline tests share one table runner that applies an operation,
 * steps the world and compares the factor, the playing flag and the count of finished calls. The
 * factor runs from 0 at "from" to 1 at "to", in both directions of play. The remaining tests set
 * up their own scenes for cases that depend on frames, clocks or active state.
 */
#include <gmock/gmock.h>

#include "UiTestKit.h"
#include "engine/ui/Tween.h"

using engine::AlphaTween;
using engine::Object;
using engine::Tween;
using uitest::UiScene;

namespace {

struct Row {
    const char* op;  // "forward", "backward", "reset" or "" (just time passing)
    float seconds;   // then the world steps this long (0: no step)
    float factor;    // expected afterwards
    bool playing;
    int finished;  // finished receivers run so far
};

// An alpha tween of a panel from 0 to 1 over one second; the panel's alpha
// shows the factor, so the table checks both.
void runTimeline(const std::vector<Row>& rows) {
    UiScene s;
    Object& o = s.object("Message");
    auto& panel = o.addComponent<engine::UiPanel>();
    auto& t = o.addComponent<AlphaTween>();
    t.from = 0;
    t.to = 1;
    t.duration = 1;
    int finished = 0;
    // The lambda counts into a local variable by reference, which works because the scene holding
    // the tween is gone before this function's locals are. The count runs over the whole table and
    // is not reset per row.
    t.onFinished.add([&] { ++finished; });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE("row " + std::to_string(i) + " " + r.op);
        std::string op = r.op;
        if (op == "forward") t.playForward();
        else if (op == "backward") t.playBackward();
        else if (op == "reset") t.resetToBeginning();
        // An operation with 0 seconds is checked without any step, which shows its immediate
        // effect.
        if (r.seconds > 0) s.world.step(r.seconds);
        EXPECT_FLOAT_EQ(t.factor(), r.factor);
        EXPECT_FLOAT_EQ(panel.alpha(), r.factor);
        EXPECT_EQ(t.playing(), r.playing);
        EXPECT_EQ(finished, r.finished);
    }
}

// The steps add up to 0.25, 0.5 and 1, where the tween finishes and stops. More time changes
// nothing, but a new forward call at the end finishes again, which takes the count to 2.
TEST(Tweens, ForwardRunsToTheEndOnceAndStops) {
    runTimeline({
        {"forward", 0.25f, 0.25f, true, 0},
        {"", 0.25f, 0.5f, true, 0},
        {"", 0.5f, 1, false, 1},
        {"", 0.25f, 1, false, 1},
        {"forward", 0.25f, 1, false, 2},  // already at the end: arrives at once
    });
}

// Turning back at 0.5 for 0.25 seconds gives 0.25, with no jump to the other end. The next half
// second would lead to -0.25, so the factor is held at 0 and the tween finishes.
TEST(Tweens, BackwardTurnsAroundFromWhereverItIs) {
    runTimeline({
        {"forward", 0.5f, 0.5f, true, 0},
        {"backward", 0.25f, 0.25f, true, 0},
        {"", 0.5f, 0, false, 1},
        {"forward", 0.75f, 0.75f, true, 1},
    });
}

// A reset moves the factor without finishing the tween: the count stays 0 when it jumps to 1, and
// rises only after the full second back down to 0.
TEST(Tweens, ResetGoesToTheStartOfTheCurrentDirection) {
    runTimeline({
        {"forward", 0.5f, 0.5f, true, 0},
        {"reset", 0, 0, true, 0},  // still playing, from the start
        {"", 0.25f, 0.25f, true, 0},
        {"backward", 0.125f, 0.125f, true, 0},
        {"reset", 0, 1, true, 0},  // backward starts at 1
        {"", 1, 0, false, 1},
    });
}

// Starts a tween from its frame hook.
class Starter : public engine::Component {
    ZK_COMPONENT(Starter, engine::Component)
public:
    Tween* tween = nullptr;
    bool done = false;
    void onFrame() override {
        // The flag limits this to the first frame, so the second step shows the tween moving on
        // its own. The pointer must be set before the world steps.
        if (!done) tween->playForward();
        done = true;
    }
};

TEST(Tweens, AStartInsideAFrameMovesFromTheNextFrame) {
    UiScene s;
    Object& o = s.object("Panel");
    o.addComponent<engine::UiPanel>();
    auto& t = o.addComponent<AlphaTween>();
    t.duration = 1;
    o.addComponent<Starter>().tween = &t;
    s.world.step(0.25f);
    // The whole first step is left out, although the tween was started during it. A start made
    // between frames, as in the tables above, does count the step that follows.
    EXPECT_EQ(t.factor(), 0);
    s.world.step(0.25f);
    EXPECT_FLOAT_EQ(t.factor(), 0.25f);
}

TEST(Tweens, RealTimeTweensRunWhilePausedGameTimeTweensWait) {
    UiScene s;
    Object& o = s.object("Pause");
    auto& real = o.addComponent<engine::ScaleTween>();
    real.from = {0, 0, 0};
    real.to = {1, 1, 1};
    auto& game = s.object("Hud").addComponent<engine::ScaleTween>();
    game.useRealTime = false;
    // With game time stopped, the half second stepped below reaches only the tween on real time.
    // That is the default, as only the other one changes the flag.
    s.world.clock().timeScale = 0;
    real.playForward();
    game.playForward();
    s.world.step(0.5f);
    EXPECT_FLOAT_EQ(real.factor(), 0.5f);
    EXPECT_EQ(o.transform().localScale(), engine::Vec3(0.5f));
    EXPECT_EQ(game.factor(), 0);
}

TEST(Tweens, EachKindMovesItsOwnValue) {
    UiScene s;
    // Position on a plain object and on a canvas rect, alpha of a widget,
    // colour of a label (scale: above).
    Object& a = s.object("A");
    auto& pos = a.addComponent<engine::PositionTween>();
    pos.from = {0, 0, 0};
    pos.to = {100, 50, 10};

    Object& canvas = s.world.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    Object& b = s.world.createObject("B", &canvas);
    auto& rect = b.addComponent<engine::CanvasRect>();
    auto& rectPos = b.addComponent<engine::PositionTween>();
    // The start is left at its default of zero, so halfway to (-40, 20) is (-20, 10).
    rectPos.to = {-40, 20, 0};

    Object& c = s.object("C");
    auto& sprite = c.addComponent<engine::UiSprite>();
    auto& alpha = c.addComponent<AlphaTween>();
    alpha.from = 1;
    alpha.to = 0;

    Object& d = s.object("D");
    auto& label = d.addComponent<engine::UiLabel>();
    auto& color = d.addComponent<engine::ColorTween>();
    color.from = {1, 0, 0, 1};
    color.to = {0, 0, 1, 0};

    // sample() writes the value for a given factor directly, so neither playing nor a world step
    // is needed.
    for (Tween* t : std::vector<Tween*>{&pos, &rectPos, &alpha, &color}) t->sample(0.5f);
    EXPECT_EQ(a.transform().localPosition(), engine::Vec3(50, 25, 5));
    EXPECT_EQ(rect.anchoredPosition, engine::Vec2(-20, 10));
    EXPECT_EQ(b.transform().localPosition(), engine::Vec3(0));  // canvas items place by their rect
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
    EXPECT_EQ(label.color, (engine::Color{0.5f, 0, 0.5f, 0.5f}));
}

// The tween is started before its object is switched off. The half second spent inactive is not
// made up later: after the second step the factor is 0.5 and not 1, and no new start is needed to
// go on.
TEST(Tweens, ATweenOnAnInactiveObjectWaits) {
    UiScene s;
    Object& o = s.object("Panel");
    o.addComponent<engine::UiPanel>();
    auto& t = o.addComponent<AlphaTween>();
    t.playForward();
    o.setActive(false);
    s.world.step(0.5f);
    EXPECT_EQ(t.factor(), 0);
    o.setActive(true);
    s.world.step(0.5f);
    EXPECT_FLOAT_EQ(t.factor(), 0.5f);
}

}  // namespace
