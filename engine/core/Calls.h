#pragma once
// The one way the engine calls into a component: its hooks, and the methods
// its class binds by name (messages, delayed calls, routines, the UI's
// receivers, animation events, the button router).
//
// The failure policy is the same everywhere: an exception that escapes is
// logged as an error with the class, the hook or method, and the object's
// path, that one call is skipped, and the frame goes on.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Name.h"
#include "engine/core/Value.h"

namespace engine {

class Object;

// "root/child/object": the names from the root down.
std::string objectPath(const Object& o);

// Logs the exception being handled (call only inside a catch) as
// "<Class>.<what> failed on <path>: <reason>".
void reportFailure(const Component& c, std::string_view what) noexcept;

// Runs fn under the failure policy; false when it threw. `what` (a name
// or text) is only read when it did: hooks run thousands of times a frame.
template <class What, class Fn>
bool guardedCall(const Component& c, const What& what, Fn&& fn) noexcept {
    try {
        fn();
        return true;
    } catch (...) {
        reportFailure(c, std::string_view(what));
        return false;
    }
}

// Runs one lifecycle hook (&Component::onFrame...) under the failure policy.
inline bool runHook(Component& c, void (Component::*hook)(), const char* name) noexcept {
    return guardedCall(c, name, [&] { (c.*hook)(); });
}

enum class CallResult {
    Called,
    Unbound,        // the class binds no method of that name
    WrongArgument,  // it does, taking another kind of argument
    Failed,         // it threw (already logged)
};

// Calls the method c's class binds under that name with arg.
[[gnu::always_inline]] inline CallResult callByName(Component& c, NameId method, const Value& arg) {
    const Method* m = c.classTable().findMethod(method);
    if (!m) return CallResult::Unbound;
    try {
        return m->call(c, arg) ? CallResult::Called : CallResult::WrongArgument;
    } catch (...) {
        reportFailure(c, nameText(method));
        return CallResult::Failed;
    }
}

}  // namespace engine
