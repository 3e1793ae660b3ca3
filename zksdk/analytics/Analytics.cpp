/*
 * Builds event names from words and passes each through one gate, which holds it, drops it or
 * forwards it. The word-list forms all end in the single-name form, so the lock, the hold and the
 * switch are applied there, name by name.
 */
#include "zksdk/analytics/Analytics.h"

#include <algorithm>
#include <mutex>

#include "engine/core/ProcessState.h"
#include "zksdk/FireBaseMgr.h"
#include "zksdk/analytics/FireBaseAnalytics.h"

namespace ZkSDK::Analytics {

namespace {
struct HeldBack {
    std::mutex mutex;
    std::vector<std::string> names;
    bool enabled = true;
};
HeldBack& held() {
    // Never destroyed: a network thread may still report while the process exits.
    static HeldBack* h = new HeldBack;
    return *h;
}
}  // namespace

ZK_PROCESS_STATE(Analytics) {
    HeldBack& h = held();
    std::lock_guard lock(h.mutex);
    h.names.clear();
    h.enabled = true;
}

void Analytics::Event(std::initializer_list<Word> strs, std::initializer_list<int> startIn) {
    EventOf(std::span<const Word>(strs.begin(), strs.size()), std::span<const int>(startIn.begin(), startIn.size()));
}

void Analytics::Event(const std::vector<Word>& strs, const std::vector<int>& startIn) {
    EventOf(std::span<const Word>(strs), std::span<const int>(startIn));
}

// For words A, B, C and startIn {1} this sends "A_B" and then "A_B_C". Positions outside the list
// match nothing, and a repeated position has no further effect.
void Analytics::EventOf(std::span<const Word> strs, std::span<const int> startIn) {
    if (strs.empty()) return;
    auto cutAt = [&](int i) { return std::find(startIn.begin(), startIn.end(), i) != startIn.end(); };
    std::string name;
    const int last = static_cast<int>(strs.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (i > 0) name += '_';
        name += strs[i].text();
        if (cutAt(i)) Event(name);
    }
    // When the last position is itself a cut, the loop has already sent the full name.
    if (!cutAt(last)) Event(name);
}

void Analytics::Event(const std::string& str) {
    HeldBack& h = held();
    // The mutex is not recursive and stays locked while names are forwarded, so nothing called
    // from here may call back into this class.
    std::lock_guard lock(h.mutex);
    // Tested before the switch: until initialisation a name is held even while the switch is off.
    if (!FireBaseMgr::Instance().FirebaseInitialized) {
        h.names.push_back(str);
        return;
    }
    if (!h.enabled) return;
    // Held names leave only here, when a later event arrives; initialisation alone does not send
    // them.
    for (const auto& name : h.names) FireBaseAnalytics::Event(name);
    h.names.clear();
    FireBaseAnalytics::Event(str);
}

bool Analytics::IsEnableAnalytics() {
    std::lock_guard lock(held().mutex);
    return held().enabled;
}

void Analytics::SetIsEnableAnalytics(bool on) {
    std::lock_guard lock(held().mutex);
    held().enabled = on;
}

std::vector<std::string> Analytics::EventList() {
    std::lock_guard lock(held().mutex);
    return held().names;
}

void Analytics::DiscardHeldBack() {
    std::lock_guard lock(held().mutex);
    held().names.clear();
}

}  // namespace ZkSDK::Analytics
