#include "engine/core/Calls.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

std::string objectPath(const Object& o) {
    std::string path = o.name();
    for (const Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

void reportFailure(const Component& c, std::string_view what) noexcept {
    try {
        std::string reason = "unknown exception";
        try {
            throw;
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {}
        Log::error(Log::join(c.classInfo().name, ".", what, " failed on ", objectPath(c.object()), ": ", reason));
    } catch (...) {
        // Nothing is left to report with: dropping the line beats ending the process.
    }
}

}  // namespace engine
