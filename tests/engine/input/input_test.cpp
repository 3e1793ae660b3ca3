/*
 * Drives the input system with scripted events and checks what the static Input reads report frame
 * by frame. A test queues events on the ScriptedInput with a frame number counted from the next
 * step; each world.step then delivers one frame, and the reads show it after that step. The reads
 * need a live World and give empty answers when there is none. The same queue can be filled from a
 * text script, which is checked for the same results and for refusing bad lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    World world;
    // Taken from world, so world must stay declared above it: members are initialised in the order
    // they are declared.
    InputSystem& input = world.system<InputSystem>();
    ScriptedInput& script = input.script();

    // One line per frame: every touch as "<finger>:<phase> x,y d dx,dy".
    std::vector<std::string> touchFrames(int frames) {
        std::vector<std::string> out;
        for (int f = 0; f < frames; ++f) {
            // Steps before reading, so entry 0 of the result is the frame that takes the events
            // queued for frame 0.
            world.step(1.0f / 60);
            std::string line;
            for (const Touch& t : Input::touches()) {
                // Indexed by the numeric value of the phase, so the order has to follow the phase
                // enum.
                static const char* names[] = {"began", "moved", "stationary", "ended", "canceled"};
                if (!line.empty()) line += " | ";
                line += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + " " +
                        std::to_string(static_cast<int>(t.position.x)) + "," +
                        std::to_string(static_cast<int>(t.position.y)) + " d " +
                        std::to_string(static_cast<int>(t.deltaPosition.x)) + "," +
                        std::to_string(static_cast<int>(t.deltaPosition.y));
            }
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(InputTest, ScriptedTouchesGiveThePhasesOverFrames) {
    struct Case {
        const char* name;
        std::function<void(ScriptedInput&)> queue;
        std::vector<std::string> frames;
    };
    // In the first row the finger goes down in frame 0, is stationary in frame 1 for want of an
    // event, moves from 100,50 to 130,60 in frame 2 with the delta 30,10, and lifts in frame 3.
    // Fingers are listed in the order they went down, not by id, so 7 comes before 2.
    std::vector<Case> cases = {
        {"down, hold, move, lift",
         [](ScriptedInput& s) {
             s.touchDown(3, {100, 50});
             s.touchMove(3, {130, 60}, 2);
             s.touchUp(3, 3);
         },
         {"3:began 100,50 d 0,0", "3:stationary 100,50 d 0,0", "3:moved 130,60 d 30,10", "3:ended 130,60 d 0,0", ""}},
        {"moves in one frame add up; a lift after a move keeps the delta",
         [](ScriptedInput& s) {
             s.touchDown(0, {0, 0});
             s.touchMove(0, {10, 0}, 1);
             // The frame's deltas add up, 10,0 plus 15,5, and the lift in the same frame carries
             // the sum 25,5 while its phase hides the move.
             s.touchMove(0, {25, 5}, 1);
             s.touchUp(0, 1);
         },
         {"0:began 0,0 d 0,0", "0:ended 25,5 d 25,5", ""}},
        {"down and up queued for one frame show both, a frame apart",
         [](ScriptedInput& s) {
             s.touchDown(1, {5, 5});
             // Queued for frame 0 like the touch itself, yet shown in frame 1, so that the began
             // phase is seen first.
             s.touchUp(1);
         },
         {"1:began 5,5 d 0,0", "1:ended 5,5 d 0,0", ""}},
        {"two fingers keep their order; a cancel ends one",
         [](ScriptedInput& s) {
             s.touchDown(7, {1, 1});
             s.touchDown(2, {9, 9}, 1);
             s.touchCancel(7, 2);
         },
         {"7:began 1,1 d 0,0", "7:stationary 1,1 d 0,0 | 2:began 9,9 d 0,0",
          "7:canceled 1,1 d 0,0 | 2:stationary 9,9 d 0,0", "2:stationary 9,9 d 0,0"}},
        {"a finger lifted and put down again in one frame comes back the next",
         [](ScriptedInput& s) {
             s.touchDown(4, {0, 0});
             s.touchUp(4, 1);
             // The lift takes up frame 1, so this new touch slips to frame 2 and begins there with
             // a zero delta.
             s.touchDown(4, {50, 50}, 1);
         },
         {"4:began 0,0 d 0,0", "4:ended 0,0 d 0,0", "4:began 50,50 d 0,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.queue(script);
        EXPECT_EQ(touchFrames(static_cast<int>(c.frames.size())), c.frames);
        // The rows share one script and one world, so leftover events are dropped and fingers that
        // may still be down are cancelled. Of the two frames stepped below, the first delivers the
        // cancels and the second lets the canceled touches go before the next row starts.
        script.clear();
        script.touchCancel(0);
        script.touchCancel(1);
        script.touchCancel(2);
        script.touchCancel(4);
        LogCapture quiet;
        touchFrames(2);
    }
}

TEST_F(InputTest, BadTouchEventsAreReportedAndSkipped) {
    LogCapture log;
    script.touchMove(9, {1, 1});
    script.touchDown(1, {0, 0});
    script.touchDown(1, {3, 3}, 1);
    touchFrames(2);
    EXPECT_TRUE(log.containsPart("finger 9 is not down"));
    EXPECT_TRUE(log.containsPart("finger 1 is already down"));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).position, Vec2(0, 0));
    EXPECT_EQ(Input::touch(5).fingerId, 0) << "out of range reads an empty touch";
}

TEST_F(InputTest, KeysShowHeldPressedAndReleasedEdges) {
    script.keyDown(Key::W);
    script.keyUp(Key::W);  // same frame: the release shows a frame later
    script.tapKey(Key::LeftShift, 2);
    // The back press of frame 3 is read through backKeyUp, so it shows as a release in frame 4,
    // the last row.
    script.backKey(3);
    struct Row {
        bool held, down, up, shiftDown, back;
    };
    std::vector<Row> expected = {
        {true, true, false, false, false},   {false, false, true, false, false}, {false, false, false, true, false},
        {false, false, false, false, false}, {false, false, false, false, true},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        world.step(1.0f / 60);
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(Input::key(Key::W), expected[i].held);
        EXPECT_EQ(Input::keyDown(Key::W), expected[i].down);
        EXPECT_EQ(Input::keyUp(Key::W), expected[i].up);
        EXPECT_EQ(Input::keyDown(Key::LeftShift), expected[i].shiftDown);
        EXPECT_EQ(Input::backKeyUp(), expected[i].back);
    }
}

TEST_F(InputTest, MouseButtonsPositionAndAxes) {
    script.mouseMove({100, 100});
    script.mouseDown(0, 1);
    script.mouseMove({130, 90}, 1);
    script.scroll(2, 1);
    script.mouseUp(0, 2);
    script.keyDown(Key::D, 2);
    script.keyDown(Key::UpArrow, 2);
    ASSERT_TRUE(script.setAxis("Horizontal", 0.5f, 3));
    // Two steps consume frames 0 and 1. The pointer goes from 100,100 to 130,90 in the second, a
    // move of 30,-10, which the axes report as 3 and -1.
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_TRUE(Input::mouseButton(0));
    EXPECT_TRUE(Input::mouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(130, 90));
    EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(Input::axis("Mouse Y"), -1);
    EXPECT_FLOAT_EQ(Input::axis("Mouse ScrollWheel"), 2);
    world.step(0.1f);
    EXPECT_TRUE(Input::mouseButtonUp(0));
    EXPECT_FALSE(Input::mouseButton(0));
    EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(Input::axis("Mouse ScrollWheel"), 0);
    // D was pressed in this very frame and the axis is already at its full value, so a key doesn't
    // ramp it up.
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::axis("Vertical"), 1);
    world.step(0.1f);
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 0.5f) << "a scripted axis wins for its frame";
    world.step(0.1f);
    EXPECT_FLOAT_EQ(Input::axis("Horizontal"), 1);

    LogCapture log;
    EXPECT_FALSE(script.setAxis("Jump", 1));
    EXPECT_FLOAT_EQ(Input::axis("Mouse Z"), 0);
    EXPECT_FALSE(Input::mouseButton(7));
}

TEST_F(InputTest, ATextScriptQueuesTheSameEvents) {
    std::string error;
    // Frame numbers decide the timing, not the order of the lines: the key-tap for frame 1 stands
    // after the lift for frame 3. The steps below walk through frames 0 to 5; back is queued for
    // frame 4 and read as a release in frame 5.
    ASSERT_TRUE(script.load(R"(# a swipe and a jump
        0 touch-down 1 120 80
        2 touch-move 1 160 80
        3 touch-up 1
        1 key-tap space
        4 axis Mouse X 0.5
        4 back)",
                            error))
        << error;
    EXPECT_EQ(touchFrames(1), std::vector<std::string>{"1:began 120,80 d 0,0"});
    world.step(0.1f);
    EXPECT_TRUE(Input::keyDown(Key::Space));
    EXPECT_EQ(touchFrames(1), std::vector<std::string>{"1:moved 160,80 d 40,0"});
    EXPECT_FALSE(Input::key(Key::Space));
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_FLOAT_EQ(Input::axis("Mouse X"), 0.5f);
    world.step(0.1f);
    EXPECT_TRUE(Input::backKeyUp());
}

TEST_F(InputTest, ABadScriptQueuesNothingAndNamesTheLine) {
    struct Case {
        const char* script;
        const char* reason;
    };
    // The first script has a valid line before the bad one; pending() of 0 then shows that a load
    // queues everything or nothing.
    for (Case c : {Case{"0 touch-down 1 2 3\nx touch-up 1", "line 2:"}, Case{"0 jump", "unknown command"},
                   Case{"0 touch-down 1 2", "wrong arguments"}, Case{"0 key-down hyper", "no key named \"hyper\""},
                   Case{"0 axis Jump 1", "no axis named \"Jump\""}, Case{"0 mouse-down 5", "wrong arguments"},
                   Case{"-1 back", "frame of 0 or more"}}) {
        std::string error;
        EXPECT_FALSE(script.load(c.script, error)) << c.script;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.script << " -> " << error;
        EXPECT_EQ(script.pending(), 0u);
    }
}

TEST(KeyNames, RoundTripAndUnknown) {
    // Relies on the key values running without gaps from 1 up to Count, and on no two of them
    // sharing a name.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(keyFromName(keyName(static_cast<Key>(k))), static_cast<Key>(k)) << keyName(static_cast<Key>(k));
    EXPECT_EQ(keyFromName("back"), Key::Escape);
    EXPECT_EQ(keyFromName("hyper"), Key::None);
}

// No fixture here, so this test makes no World and the reads must fall back to zero and false.
TEST(InputWithoutAWorld, ReadsNothing) {
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::key(Key::A));
}

}  // namespace
