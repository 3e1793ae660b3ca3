#pragma once
// Weak handles to scene objects and components.
//
// Every object and component owns a small shared "life" record that points
// back at it. Destroying the target clears the pointer, so every handle then
// reads empty: never a dangling pointer.
#include <memory>

namespace engine {

class Tracked;

struct Life {
    Tracked* target = nullptr;
};

// Base of everything a handle can point at.
class Tracked {
public:
    Tracked() : life_(std::make_shared<Life>(Life{this})) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { life_->target = nullptr; }

    const std::shared_ptr<Life>& life() const { return life_; }

protected:
    friend class World;
    // Marks the target as gone before its memory is released.
    void markDead() { life_->target = nullptr; }

private:
    std::shared_ptr<Life> life_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* t) : life_(t ? t->life() : nullptr) {}
    Handle(T& t) : life_(t.life()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : life_(other.lifeRecord()) {}

    // The target, or nullptr once it is destroyed (or never set).
    T* get() const {
        if (!life_ || !life_->target) return nullptr;
        return static_cast<T*>(life_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { life_.reset(); }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    const std::shared_ptr<Life>& lifeRecord() const { return life_; }

    // A handle to a base type narrowed back to T; empty if the target is not a T.
    template <class U>
    static Handle<T> cast(const Handle<U>& h) {
        return Handle<T>(dynamic_cast<T*>(h.get()));
    }

private:
    std::shared_ptr<Life> life_;
};

}  // namespace engine
