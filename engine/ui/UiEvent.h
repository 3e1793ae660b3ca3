#pragma once
// An ordered list of receivers for one UI event (a click, a press, a value
// change, a finished tween): methods called by name on target objects, and
// C++ callbacks.
//
// Order is fixed: receivers added with addFirst (the most recent first), then
// the receivers a scene file wired (in file order), then those added with add
// (in order). The button router goes in with addFirst so it always runs before
// the screen handlers that read what it recorded.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Name.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class Object;

class UiEvent {
public:
    using Callback = std::function<void()>;

    // A method called by name on every component of `target` that binds it.
    void add(Handle<Object> target, std::string_view method);
    void add(Callback fn);
    void addFirst(Handle<Object> target, std::string_view method);
    void addFirst(Callback fn);
    // Removes the by-name receivers of that target and method.
    void remove(const Object* target, std::string_view method);
    void clear() { receivers_.clear(); }
    bool empty() const { return receivers_.empty(); }
    std::size_t size() const { return receivers_.size(); }

    // Calls every receiver in order. A receiver whose target is gone is
    // skipped; receivers added or removed during the call take effect from the
    // next one.
    void invoke(const Value& arg = {}) const;

    // Wires the receivers a scene file declares as two lists of equal length
    // (targets[i] receives methods[i]). On a length mismatch it wires none and
    // logs an error naming the owner and `what`.
    void addFromData(const Component& owner, std::string_view what, const std::vector<Handle<Object>>& targets,
                     const std::vector<std::string>& methods);

private:
    enum class Rank { First, Data, Added };
    struct Receiver {
        Rank rank;
        Handle<Object> target;
        NameId method = 0;
        Callback fn;
    };
    void insert(Receiver r);

    std::vector<Receiver> receivers_;  // sorted by rank, stable within a rank
};

}  // namespace engine
