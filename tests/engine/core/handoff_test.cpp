/*
 * Checks that a queue filled from any thread and emptied by one consumer hands over every item
 * once, in each poster's order. Threads post while the main thread drains through a reusable work
 * vector; the second test posts from inside a drain to pin down where one batch ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/HandOffQueue.h"

namespace {

struct Item {
    int thread;
    int seq;
};

TEST(HandOffQueue, ItemsFromSeveralThreadsArriveOnceEachInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;
    engine::HandOffQueue<Item> queue;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) queue.post({t, i});
            finished.fetch_add(1);
        });

    // Take while they post, as frames would, until all are done and drained.
    std::vector<int> next(kThreads, 0);
    std::vector<Item> work;
    bool inOrder = true;
    for (;;) {
        // Read before the drain on purpose: once it is true no post can follow, so an empty queue
        // afterwards means everything was taken.
        bool allPosted = finished.load() == kThreads;
        queue.drain(work, [&](const Item& item) {
            inOrder &= item.seq == next[item.thread];
            next[item.thread] = item.seq + 1;
        });
        if (allPosted && queue.empty()) break;
    }
    for (auto& p : posters) p.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(next, std::vector<int>(kThreads, kPerThread)) << "nothing lost";
}

TEST(HandOffQueue, APostDuringADrainWaitsForTheNextOne) {
    engine::HandOffQueue<int> queue;
    std::vector<int> work, seen;
    queue.post(1);
    queue.post(2);
    queue.drain(work, [&](int v) {
        seen.push_back(v);
        // Runs while the batch of 1 and 2 is being handled, so 3 must stay queued.
        if (v == 1) queue.post(3);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(queue.empty());
    queue.drain(work, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(work.empty()) << "items are dropped once run";

    queue.post(4);
    queue.clear();
    EXPECT_FALSE(queue.take(work));
    EXPECT_TRUE(work.empty());
}

}  // namespace
