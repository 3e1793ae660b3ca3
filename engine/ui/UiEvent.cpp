/*
 * Keeps one list of receivers ordered by rank and calls them in that order. The add functions and
 * the scene-file wiring all go through insert(), which alone decides the position, so invoke()
 * needs no sorting. Method names are interned when added, and removal interns its name too, so
 * matching compares ids.
 */
#include "engine/ui/UiEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

void UiEvent::insert(Receiver r) {
    // First-rank receivers go to the very front, so the latest one leads. Others go before the
    // first receiver of a higher rank, which is after their equals: a Data receiver d put into
    // [First a, Data b, Added c] gives a, b, d, c.
    auto at = r.rank == Rank::First ? receivers_.begin()
                                    : std::find_if(receivers_.begin(), receivers_.end(),
                                                   [&](const Receiver& o) { return o.rank > r.rank; });
    receivers_.insert(at, std::move(r));
}

void UiEvent::add(Handle<Object> target, std::string_view method) {
    insert({Rank::Added, std::move(target), internName(method), {}});
}
void UiEvent::add(Callback fn) { insert({Rank::Added, {}, 0, std::move(fn)}); }
void UiEvent::addFirst(Handle<Object> target, std::string_view method) {
    insert({Rank::First, std::move(target), internName(method), {}});
}
void UiEvent::addFirst(Callback fn) { insert({Rank::First, {}, 0, std::move(fn)}); }

void UiEvent::remove(const Object* target, std::string_view method) {
    NameId id = internName(method);
    // Callbacks are passed over because they have no target or method to match. Duplicates of the
    // same target and method go together, whichever rank they were added with.
    std::erase_if(receivers_, [&](const Receiver& r) { return !r.fn && r.method == id && r.target.get() == target; });
}

void UiEvent::invoke(const Value& arg) const {
    if (receivers_.empty()) return;
    // A receiver may change this list (or destroy the owner): run over a copy.
    auto snapshot = receivers_;
    // The target is looked up at its turn, so one destroyed by an earlier receiver is skipped.
    // Callbacks take no argument, so arg reaches by-name receivers only.
    for (const Receiver& r : snapshot) {
        if (r.fn) {
            r.fn();
        } else if (Object* o = r.target.get()) {
            o->sendMessage(r.method, arg);
        }
    }
}

void UiEvent::addFromData(const Component& owner, std::string_view what, const std::vector<Handle<Object>>& targets,
                          const std::vector<std::string>& methods) {
    if (targets.size() != methods.size()) {
        Log::error(Log::join(owner.classInfo().name, " on '", owner.name(), "': ", targets.size(), " ", what,
                             " targets but ", methods.size(), " ", what, " methods; none wired"));
        return;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (methods[i].empty()) {
            Log::error(Log::join(owner.classInfo().name, " on '", owner.name(), "': ", what, " receiver ", i,
                                 " has no method name; skipped"));
            continue;
        }
        insert({Rank::Data, targets[i], internName(methods[i]), {}});
    }
}

}  // namespace engine
