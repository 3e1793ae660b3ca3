#pragma once
// The one installed implementation of a platform interface I. Until something
// is installed, I::makeDefault() supplies one (the scripted stand-in on a
// desktop build). Safe from any thread; callers keep the shared_ptr for the
// length of a call so a concurrent install never pulls it from under them.
#include <memory>
#include <mutex>
#include <utility>

namespace platform {

template <class I>
class Installed {
public:
    static std::shared_ptr<I> get() {
        std::lock_guard lock(mutex());
        auto& p = slot();
        if (!p) p = I::makeDefault();
        return p;
    }
    // nullptr goes back to the default on the next get().
    static void install(std::shared_ptr<I> impl) {
        std::lock_guard lock(mutex());
        slot() = std::move(impl);
    }

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::shared_ptr<I>& slot() {
        static std::shared_ptr<I> p;
        return p;
    }
};

}  // namespace platform
