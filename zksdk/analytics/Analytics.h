#pragma once
// The one path every SDK event takes: names built from word lists, held back
// until the analytics services report that they are initialised, dropped
// while the switch is off, otherwise handed to FireBaseAnalytics, which
// delivers them to the analytics client on the main thread.
//
// Safe from any thread. The ad network's start-up reports from its own
// thread, so the held-back list and the switch sit behind one lock, and the
// flush of held names and the name that triggered it go out under that same
// lock: names reach the client in the order they were sent.
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "zksdk/analytics/Word.h"

namespace ZkSDK::Analytics {

class Analytics {
public:
    // Sends the event of all the words joined with "_", and before it, for
    // each position p in startIn, the event of the words 0..p. A null word
    // adds nothing but keeps its separator ("AD", null → "AD_"). No name is
    // sent twice; an empty list sends nothing.
    static void Event(std::initializer_list<Word> strs, std::initializer_list<int> startIn = {});
    static void Event(const std::vector<Word>& strs, const std::vector<int>& startIn = {});
    // Sends one event by its full name.
    static void Event(const std::string& str);

    static bool IsEnableAnalytics();
    static void SetIsEnableAnalytics(bool on);

    // The names held back so far, oldest first.
    static std::vector<std::string> EventList();
    // For tests: the held-back list is process state that outlives a test's world.
    static void DiscardHeldBack();

private:
    static void EventOf(std::span<const Word> strs, std::span<const int> startIn);
};

}  // namespace ZkSDK::Analytics
