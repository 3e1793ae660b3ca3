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
// The tag must be unique in the program. Resets run in registration order;
// each one must stand alone (touch only its own statics, call no other
// reset) and must not need a live world.
#include <cstddef>

namespace engine {

class ProcessState {
public:
    using Reset = void (*)();

    // Registers a reset. Called by ZK_PROCESS_STATE at static initialisation.
    static void add(const char* tag, Reset reset);
    // Runs every registered reset.
    static void resetAll();
    // How many resets are registered (for diagnostics).
    static std::size_t count();
};

}  // namespace engine

// The reset is the static member reset() of a struct named after the tag, so
// a class whose statics are private can let it in with
// ZK_PROCESS_STATE_ACCESS(Tag); in its body (the reset must then sit in the
// class's namespace). The struct stays inside its own library: two libraries
// that pick the same tag keep two resets, never one for both.
#define ZK_PROCESS_STATE(Tag)                                                                   \
    struct __attribute__((visibility("hidden"))) ZkProcessState_##Tag {                         \
        static void reset();                                                                    \
    };                                                                                          \
    namespace {                                                                                 \
    const bool zk_process_state_##Tag =                                                         \
        (::engine::ProcessState::add(#Tag, &ZkProcessState_##Tag::reset), true);               \
    }                                                                                           \
    void ZkProcessState_##Tag::reset()

#define ZK_PROCESS_STATE_ACCESS(Tag) friend struct ZkProcessState_##Tag
