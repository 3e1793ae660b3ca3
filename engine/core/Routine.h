#pragma once
// Routines: C++20 coroutines that the world resumes on the main thread.
//
//     engine::Routine Door::open() {
//         co_await engine::WaitSeconds{0.5f};   // game time
//         co_await engine::NextFrame{};
//         co_await loadOperation;               // an OperationPtr
//         co_await fadeOut();                   // a nested routine
//     }
//     startRoutine("open", open());
//
// A routine runs at once up to its first wait. It is owned by the component
// that started it, and stops when that component's object is deactivated or
// destroyed, or when stopped by name.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Operation.h"

namespace engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, PhysicsStep, Operation, Predicate, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;                           // GameSeconds / RealSeconds: clock value to reach
        OperationPtr operation;                     // Operation
        std::function<bool()> predicate;            // Predicate
        std::coroutine_handle<promise_type> child;  // Child: the nested routine to run
        std::exception_ptr failure;                 // what escaped the body; the world logs it and stops the routine

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it as a child; the parent goes on once it ends.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = release();
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Wait kinds. Each suspends the routine until the world resumes it.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::EndOfFrame; }
    void await_resume() const noexcept {}
};

struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::PhysicsStep; }
    void await_resume() const noexcept {}
};

// Game seconds (scaled; a time scale of 0 holds it).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Real seconds, unaffected by the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Until a condition holds, checked once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Predicate;
        h.promise().predicate = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// Until an operation is done.
struct WaitOperation {
    OperationPtr operation;
    bool await_ready() const noexcept { return !operation || operation->isDone(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::Operation;
        h.promise().operation = operation;
    }
    void await_resume() const noexcept {}
};

template <class Op, class = std::enable_if_t<std::is_base_of_v<Operation, Op>>>
WaitOperation operator co_await(const std::shared_ptr<Op>& op) {
    return WaitOperation{op};
}

}  // namespace engine
