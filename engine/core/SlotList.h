#pragma once
// The list an engine system keeps of the components it steps each frame.
// Removing during a step only empties the slot, so a loop that is running
// keeps its indices; the list closes up after the loop.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class SlotList {
public:
    void add(T& item) {
        if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
    }
    void remove(T& item) {
        auto it = std::find(items_.begin(), items_.end(), &item);
        if (it == items_.end()) return;
        *it = nullptr;
        holes_ = true;
    }
    bool contains(const T& item) const {
        return std::find(items_.begin(), items_.end(), &item) != items_.end();
    }
    // Calls fn on every item there when the walk starts (items added during
    // the walk wait for the next one; removed ones are skipped).
    template <class Fn>
    void forEach(Fn&& fn) {
        std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* item = items_[i]) fn(*item);
        if (holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }
    // The live items, in the order they were added (may hold nulls mid-walk).
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
    bool holes_ = false;
};

}  // namespace engine
