/*
 * Checks the queues that carry work from any thread to the main thread. Tests post actions with
 * the static execute calls, then run frames and look at what ran and in which order. Actions wait
 * in their queue until a dispatcher object exists and its hook comes round, while a routine needs
 * the object at the moment of the request. Actions posted during a frame's drain belong to the
 * next frame, and one that throws is logged without stopping the others.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "SdkTest.h"
#include "zksdk/tools/MainThreadDispatcher.h"

using ZkSDK::Tools::MainThreadDispatcher;

namespace {

class Dispatcher : public sdktest::SdkTest {
protected:
    Dispatcher() { MainThreadDispatcher::Instance(); }
    std::vector<int> ran;  // written on the main thread only
};

TEST_F(Dispatcher, PostsFromSeveralThreadsRunNextFrameInPostingOrder) {
    // Two threads take turns, so the posting order across them is known: 0..N-1.
    constexpr int kPosts = 40;
    std::mutex m;
    std::condition_variable turnChanged;
    int next = 0;
    // Each thread takes the numbers of its own parity. Taking the number and posting it happen
    // under one lock, so the posting order is the same as the number order.
    auto poster = [&](int parity) {
        for (;;) {
            std::unique_lock lock(m);
            // The first half of the condition lets a thread leave at the end. After 39 is posted,
            // next is 40, and the odd thread would otherwise wait for an odd number that never
            // comes.
            turnChanged.wait(lock, [&] { return next >= kPosts || next % 2 == parity; });
            if (next >= kPosts) return;
            int n = next++;
            MainThreadDispatcher::executeInUpdate([this, n] { ran.push_back(n); });
            // Released before the notify so that the woken thread can take the mutex at once.
            lock.unlock();
            turnChanged.notify_all();
        }
    };
    std::thread even(poster, 0), odd(poster, 1);
    even.join();
    odd.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs off the main thread or before the frame";

    frame();
    std::vector<int> expected(kPosts);
    for (int i = 0; i < kPosts; ++i) expected[i] = i;
    EXPECT_EQ(ran, expected);
}

TEST_F(Dispatcher, ConcurrentPostersLoseNothingAndKeepEachThreadsOrder) {
    constexpr int kThreads = 4, kEach = 500;
    // Sized before the threads start, so the outer vector never moves. The inner vectors are
    // written by the actions, which run one after another in frame(), so they need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&seen, t] {
            // t is captured by value, because the loop variable it comes from changes while the
            // threads run.
            for (int i = 0; i < kEach; ++i)
                MainThreadDispatcher::executeInUpdate([&seen, t, i] { seen[t].push_back(i); });
        });
    for (auto& t : threads) t.join();
    frame();
    for (int t = 0; t < kThreads; ++t) {
        // An assert, not an expectation: the loop below indexes up to kEach - 1 and must not run
        // on a shorter vector.
        ASSERT_EQ(seen[t].size(), std::size_t(kEach)) << "thread " << t;
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(Dispatcher, APostMadeDuringTheDrainRunsOneFrameLater) {
    MainThreadDispatcher::executeInUpdate([this] {
        ran.push_back(1);
        // Posted while the queue is being drained. It has to wait for the next frame, so an action
        // that posts itself again cannot keep one frame going for ever.
        MainThreadDispatcher::executeInUpdate([this] { ran.push_back(2); });
    });
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // A further frame adds nothing: an action leaves the queue once it has run.
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(Dispatcher, AFailingActionIsLoggedAndTheRestOfTheFrameStillRunsInOrder) {
    MainThreadDispatcher::executeInUpdate([this] { ran.push_back(1); });
    MainThreadDispatcher::executeInUpdate([] { throw std::runtime_error("network gone"); });
    // Not a std::exception, so there is no message to log; its line ends after "action failed". It
    // must be caught all the same, or the action behind it would not run.
    MainThreadDispatcher::executeInUpdate([] { throw 42; });
    MainThreadDispatcher::executeInUpdate([this] { ran.push_back(2); });
    frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.contains("MainThreadDispatcher: action failed: network gone"));
    EXPECT_TRUE(log.contains("MainThreadDispatcher: action failed"));
}

TEST_F(Dispatcher, AnEmptyActionIsRefusedAndQueuesNothing) {
    // nullptr and {} both make an empty function. It is refused at the call, where the poster can
    // still be found, rather than failing later in the drain.
    EXPECT_THROW(MainThreadDispatcher::executeInUpdate(nullptr), std::invalid_argument);
    EXPECT_THROW(MainThreadDispatcher::executeInLateUpdate({}), std::invalid_argument);
    EXPECT_THROW(MainThreadDispatcher::executeInFixedUpdate({}), std::invalid_argument);
    frame();
    // Had an empty action been queued, running it would have thrown and left a failure line here.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(Dispatcher, LateAndPhysicsStepPassesRunInTheirOwnHooks) {
    std::vector<std::string> order;
    // Posted in a different order from the one expected below, so the result can come only from
    // the hooks and not from the order of posting.
    MainThreadDispatcher::executeInLateUpdate([&] { order.push_back("late"); });
    MainThreadDispatcher::executeInUpdate([&] { order.push_back("frame"); });
    MainThreadDispatcher::executeInFixedUpdate([&] { order.push_back("physics"); });
    world.step(0.02f);  // exactly one physics step
    EXPECT_EQ(order, (std::vector<std::string>{"physics", "frame", "late"}));
}

using NoDispatcherYet = sdktest::SdkTest;

TEST_F(NoDispatcherYet, ActionsPostedBeforeItExistsRunOnceItDoes) {
    int runs = 0;
    MainThreadDispatcher::executeInUpdate([&] { ++runs; });
    // No object exists yet to drain the queue, so the action stays where it is instead of being
    // lost.
    frame();
    EXPECT_EQ(runs, 0);
    MainThreadDispatcher::Instance();
    frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(NoDispatcherYet, ARoutineRequestIsDroppedWithoutADispatcher) {
    int steps = 0;
    auto routine = [&]() -> engine::Routine {
        ++steps;
        co_return;
    };
    // Unlike an action, a routine is not kept for later. The request is gone when the dispatcher
    // appears on the next line, so steps stays 0.
    MainThreadDispatcher::executeCoroutine(routine());
    MainThreadDispatcher::Instance();
    frame();
    EXPECT_EQ(steps, 0);
}

TEST_F(Dispatcher, LivesOnOneKeptObjectAcrossSceneLoads) {
    MainThreadDispatcher& d = MainThreadDispatcher::Instance();
    EXPECT_EQ(d.object().name(), "MainThreadExecuter");
    // The object sits in a scene marked to be kept, so unloading the active scene below leaves it
    // alone and Instance() goes on returning the same address.
    EXPECT_TRUE(d.object().scene()->keepAlive);
    world.unloadScene(world.activeScene());
    world.createScene("next");
    EXPECT_EQ(&MainThreadDispatcher::Instance(), &d);
    MainThreadDispatcher::executeInUpdate([this] { ran.push_back(7); });
    frame();
    EXPECT_EQ(ran, (std::vector<int>{7}));
}

TEST_F(Dispatcher, ARoutineIsStartedOnTheDispatcherInTheNextFrame) {
    int steps = 0;
    // The lambda is a named variable because a coroutine reads its captures from the lambda
    // object, which must still exist when the second frame resumes the body.
    auto routine = [&]() -> engine::Routine {
        ++steps;
        co_await engine::NextFrame{};
        ++steps;
    };
    MainThreadDispatcher::executeCoroutine(routine());
    // The request runs none of the body. The first frame takes it up to the co_await, and the
    // second one resumes it behind that point.
    EXPECT_EQ(steps, 0);
    frame();
    EXPECT_EQ(steps, 1);
    frame();
    EXPECT_EQ(steps, 2);
}

}  // namespace
