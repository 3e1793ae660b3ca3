/*
 * Gives each distinct text its index in a list that only grows, so an id never changes meaning and
 * finding its text is a lookup by position.
 */
#include "engine/core/Name.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {
struct Table {
    std::mutex mutex;
    std::unordered_map<std::string_view, NameId> ids;
    std::deque<std::string> texts;  // stable addresses for the map's keys
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

NameId internName(std::string_view text) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    if (auto it = t.ids.find(text); it != t.ids.end()) return it->second;
    t.texts.emplace_back(text);
    NameId id = static_cast<NameId>(t.texts.size() - 1);
    // The key views the stored copy, since the caller's text may not outlive the call.
    t.ids.emplace(t.texts.back(), id);
    return id;
}

const std::string& nameText(NameId id) {
    auto& t = table();
    std::lock_guard lock(t.mutex);
    return t.texts.at(id);
}

}  // namespace engine
