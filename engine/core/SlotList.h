#pragma once
// The list an engine system keeps of the components it steps each frame.
// Removing during a step only empties the slot, so a loop that is running
// keeps its indices; the list closes up after the outermost loop. Adding,
// removing and asking are constant time, so taking a big scene away stays
// linear.
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

template <class T>
class SlotList {
public:
    void add(T& item) {
        if (!index_.emplace(&item, items_.size()).second) return;
        items_.push_back(&item);
    }
    void remove(T& item) {
        auto it = index_.find(&item);
        if (it == index_.end()) return;
        items_[it->second] = nullptr;
        index_.erase(it);
        holes_ = true;  // closed up after the next walk: many removals in a row stay linear
    }
    bool contains(const T& item) const { return index_.count(const_cast<T*>(&item)) != 0; }
    // Calls fn on every item there when the walk starts (items added during
    // the walk wait for the next one; removed ones are skipped).
    template <class Fn>
    void forEach(Fn&& fn) {
        std::size_t n = items_.size();
        ++walking_;
        struct Done {
            SlotList& list;
            ~Done() {
                if (--list.walking_ == 0) list.closeUp();
            }
        } done{*this};
        for (std::size_t i = 0; i < n; ++i)
            if (T* item = items_[i]) fn(*item);
    }
    // The live items, in the order they were added (may hold nulls until the next walk ends).
    const std::vector<T*>& items() const { return items_; }

private:
    void closeUp() {
        if (!holes_) return;
        holes_ = false;
        std::erase(items_, nullptr);
        for (std::size_t i = 0; i < items_.size(); ++i) index_[items_[i]] = i;
    }

    std::vector<T*> items_;
    std::unordered_map<T*, std::size_t> index_;  // where each item is in items_
    int walking_ = 0;                            // forEach calls running
    bool holes_ = false;
};

}  // namespace engine
