#pragma once
// Process-wide state: every static of the game and the service layer (the
// published "one instance" handles, the managers, flags and counters) says
// once, beside its definition, how to put itself back to its start value.
// One call then starts the process over: tests use it between cases, and a
// tool that runs several games in one process uses it between them.
//
// In a .cpp, next to the definitions of the statics:
//
//     ZK_PROCESS_STATE(GameR) {
//         GameR::gameState = GameState::MENU;
//         GameR::mapManager.reset();
//     }
//
// Statics that only go back to the value they were defined with are listed
// instead, after their definitions in the same file:
//
//     ZK_PROCESS_STATE_VALUES(GameR, GameR::gameState, GameR::bSound, GameR::menuScene);
//
// Each one's value is taken as the registration runs (static initialisation,
// which runs a file's definitions in order, so after theirs) and put back on
// reset; a std::unique_ptr goes back to empty. The statics must be defined in
// the same file above the line: across files the order is not known.
//
// The tag must be unique in the program. Resets run in registration order;
// each one must stand alone (touch only its own statics, call no other
// reset) and must not need a live world.
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>

namespace engine {

class ProcessState {
public:
    using Reset = void (*)();

    // Registers a reset. Called by ZK_PROCESS_STATE at static initialisation.
    static void add(const char* tag, Reset reset);
    static void add(const char* tag, std::function<void()> reset);
    // Registers a reset that puts each of `vars` back to the value it holds
    // now. Called by ZK_PROCESS_STATE_VALUES at static initialisation.
    template <class... T>
    static bool keep(const char* tag, T&... vars) {
        add(tag, std::function<void()>([saved = std::make_tuple(Saved<T>(vars)...)]() mutable {
                std::apply([](auto&... s) { (s.restore(), ...); }, saved);
            }));
        return true;
    }
    // Runs every registered reset.
    static void resetAll();
    // How many resets are registered (for diagnostics).
    static std::size_t count();

private:
    // A static and the value it started with.
    template <class T>
    struct Saved {
        explicit Saved(T& v) : var(&v), value(v) {}
        void restore() { *var = value; }
        T* var;
        T value;
    };
    // A static that owns what it points at starts empty and goes back to empty.
    template <class U, class D>
    struct Saved<std::unique_ptr<U, D>> {
        explicit Saved(std::unique_ptr<U, D>& v) : var(&v) {}
        void restore() { var->reset(); }
        std::unique_ptr<U, D>* var;
    };
};

}  // namespace engine

// The reset is the static member reset() of a struct named after the tag, so
// a class whose statics are private can let it in with
// ZK_PROCESS_STATE_ACCESS(Tag); in its body (the reset must then sit in the
// class's namespace). The struct stays inside its own library: two libraries
// that pick the same tag keep two resets, never one for both.
#define ZK_PROCESS_STATE(Tag)                                                                                    \
    struct __attribute__((visibility("hidden"))) ZkProcessState_##Tag {                                          \
        static void reset();                                                                                     \
    };                                                                                                           \
    namespace {                                                                                                  \
    const bool zk_process_state_##Tag = (::engine::ProcessState::add(#Tag, &ZkProcessState_##Tag::reset), true); \
    }                                                                                                            \
    void ZkProcessState_##Tag::reset()

#define ZK_PROCESS_STATE_ACCESS(Tag)    \
    friend struct ZkProcessState_##Tag; \
    friend struct ZkProcessValues_##Tag

// The listed form: a struct of its own, so ZK_PROCESS_STATE_ACCESS lets it
// reach private statics too, and a file may hold both forms for one tag.
#define ZK_PROCESS_STATE_VALUES(Tag, ...)                                              \
    struct __attribute__((visibility("hidden"))) ZkProcessValues_##Tag {               \
        static bool keep() { return ::engine::ProcessState::keep(#Tag, __VA_ARGS__); } \
    };                                                                                 \
    namespace {                                                                        \
    const bool zk_process_values_##Tag = ZkProcessValues_##Tag::keep();                \
    }
