#include <gtest/gtest.h>

#include <functional>

#include "ScreensTest.h"
#include "engine/core/Log.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UiPanel.h"
#include "engine/ui/UiWidget.h"
#include "screens/ShowMessage.h"

namespace {

using screentest::ScreensTest;

class MessageTest : public ScreensTest {
protected:
    // Frames of a quarter second: the fades move by whole fractions.
    static constexpr float kFrame = 0.25f;
};

// Three messages: B one second after A, C during A's fade-out. Each row is
// the state after the world has reached `time` (and after `say`, when set).
TEST_F(MessageTest, FadesFollowEachMessagesOwnTimeline) {
    MessageRig m = makeMessage();
    struct Row {
        float time;
        const char* say;  // a message shown at this time, or nullptr
        const char* text;
        float alpha;
    };
    const Row rows[] = {
        {0.0f, "A", "A", 0.0f},  // fade-in starts with the next frame
        {0.25f, nullptr, "A", 0.5f},  {0.5f, nullptr, "A", 1.0f},
        {1.0f, "B", "B", 1.0f},                                    // the text is replaced at once
        {2.0f, nullptr, "B", 1.0f},                                // A's fade-out is asked for in this frame
        {2.25f, nullptr, "B", 0.75f},                              // ...and moves from the next: B is cut short
        {2.5f, "C", "C", 0.5f},                                    // a message during the fade-out fades in again
        {2.75f, nullptr, "C", 1.0f},  {3.0f, nullptr, "C", 1.0f},  // B's own fade-out, still pending, starts now
        {3.5f, nullptr, "C", 0.5f},   {4.0f, nullptr, "C", 0.0f},
        {5.0f, nullptr, "C", 0.0f},  // C's fade-out at 4.5 finds it faded already
    };
    for (const Row& r : rows) {
        while (w().clock().time < r.time) w().step(kFrame);
        if (r.say) m.message->showMsg(r.say);
        SCOPED_TRACE(testing::Message() << "t=" << r.time);
        EXPECT_EQ(m.label->text, r.text);
        EXPECT_FLOAT_EQ(m.panel->alpha(), r.alpha);
        EXPECT_TRUE(m.panel->object().activeSelf()) << "the panel stays up, transparent";
    }
    EXPECT_TRUE(m.message->bShow);
    EXPECT_EQ(m.message->startTime, 2.5f);
}

TEST_F(MessageTest, ShowingSetsTheFadeDurationsOfEveryTweenAndLogsTheText) {
    MessageRig m = makeMessage();
    auto& second = m.panel->object().addComponent<engine::AlphaTween>();
    m.message->ta.push_back(&second);
    m.panel->object().setActive(false);
    engine::LogCapture log;

    m.message->showMsg("Not Enough Coins.");
    EXPECT_TRUE(log.contains("Not Enough Coins."));
    EXPECT_TRUE(m.panel->object().activeSelf());
    for (engine::AlphaTween* t : {m.tween, &second}) {
        EXPECT_EQ(t->duration, ShowMessage::kFadeInSeconds);
        EXPECT_TRUE(t->playing() && t->forward());
    }
    steps(8, 0.25f);  // two seconds: the fade-out is asked for
    for (engine::AlphaTween* t : {m.tween, &second}) {
        EXPECT_EQ(t->duration, ShowMessage::kFadeOutSeconds);
        EXPECT_FALSE(t->forward());
    }
}

TEST_F(MessageTest, AShortShowTimeFadesOutOnTheNextFrame) {
    MessageRig m = makeMessage();
    m.message->showTime = 1;  // less than the fade-out's lead
    m.message->showMsg("quick");
    w().step(0.25f);
    EXPECT_FALSE(m.tween->forward());
}

TEST_F(MessageTest, HideClearsAndHidesAtOnce) {
    MessageRig m = makeMessage();
    m.message->showMsg("Buy Success, Spend 300 Coins.");
    steps(2, 0.25f);
    m.message->HideMsg();
    EXPECT_EQ(m.label->text, "");
    EXPECT_FALSE(m.message->bShow);
    EXPECT_FALSE(m.panel->object().activeSelf());
}

TEST_F(MessageTest, TheMessageIsPublishedWhenCreatedAndGoneWithIt) {
    EXPECT_FALSE(ShowMessage::msg);
    MessageRig m = makeMessage();
    EXPECT_EQ(ShowMessage::msg.get(), m.message);
    w().destroy(m.message->object());
    w().step(0.02f);
    EXPECT_FALSE(ShowMessage::msg);
}

}  // namespace
