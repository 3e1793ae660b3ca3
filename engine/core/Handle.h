#pragma once
// Weak handles to scene objects and components.
//
// Everything a handle can point at (a Tracked) takes a slot in the object
// table when it is made. A handle is that slot's index and the generation the
// slot had then: two integers, copied like any plain value, nothing allocated
// or counted per copy. When the target goes, its slot's generation moves on,
// so every handle to it reads empty from then on: never a dangling pointer. A
// later target in the same slot has another generation and is never reached
// through an old handle (a slot whose generation would wrap is retired).
//
// The table is one for the process and serves every world, so a handle needs
// no world to be read. A world that is destroyed destroys its objects first:
// its handles then read empty, and so do handles into any world made after.
//
// Handles are read on the main thread (where their targets live and die);
// copying one on any thread is fine.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Tracked;

namespace handles {

struct Slot {
    Tracked* target = nullptr;
    std::uint32_t generation = 1;  // 0 is never used: it marks the empty handle
    std::uint32_t nextFree = 0;
};

// The table in chunks that never move, so growing it leaves earlier slots in place.
constexpr std::uint32_t kChunkBits = 12;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
constexpr std::uint32_t kMaxChunks = 1u << 14;  // 67 million live targets at most

extern std::atomic<Slot*> chunks[kMaxChunks];

// Takes a free slot for target; returns its index and sets generation.
std::uint32_t acquire(Tracked* target, std::uint32_t& generation);
// Frees the slot if it still holds that generation.
void release(std::uint32_t slot, std::uint32_t generation);

inline Tracked* resolve(std::uint32_t slot, std::uint32_t generation) {
    if (generation == 0) return nullptr;
    const Slot& s = chunks[slot >> kChunkBits].load(std::memory_order_acquire)[slot & (kChunkSize - 1)];
    return s.generation == generation ? s.target : nullptr;
}

}  // namespace handles

// Base of everything a handle can point at.
class Tracked {
public:
    Tracked() : slot_(handles::acquire(this, generation_)) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { handles::release(slot_, generation_); }

    std::uint32_t handleSlot() const { return slot_; }
    std::uint32_t handleGeneration() const { return generation_; }

protected:
    friend class World;
    // Marks the target as gone before its memory is released.
    void markDead() { handles::release(slot_, generation_); }

private:
    std::uint32_t generation_ = 0;  // declared first: acquire() sets it while slot_ is initialised
    std::uint32_t slot_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* t) {
        if (t) set(*t);
    }
    Handle(T& t) { set(t); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : slot_(other.slot()), generation_(other.generation()) {}

    // The target, or nullptr once it is destroyed (or never set).
    T* get() const { return static_cast<T*>(handles::resolve(slot_, generation_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { slot_ = generation_ = 0; }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    // Where the handle points in the object table (generation 0: empty).
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

    // A handle to a base type narrowed back to T; empty if the target is not a T.
    template <class U>
    static Handle<T> cast(const Handle<U>& h) {
        return Handle<T>(dynamic_cast<T*>(h.get()));
    }

private:
    void set(const Tracked& t) {
        slot_ = t.handleSlot();
        generation_ = t.handleGeneration();
    }

    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
