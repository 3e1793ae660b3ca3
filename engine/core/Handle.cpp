#include "engine/core/Handle.h"

#include <limits>
#include <mutex>
#include <stdexcept>

namespace engine::handles {

std::atomic<Slot*> chunks[kMaxChunks];

namespace {
// Never destroyed, like the chunks: targets may still go during static destruction.
struct FreeList {
    std::mutex mutex;
    std::uint32_t head = 0;  // 1 + index of the first free slot; 0: none
    std::uint32_t used = 0;  // slots ever handed out
};
FreeList& freeList() {
    static FreeList* f = new FreeList;
    return *f;
}
Slot& slotAt(std::uint32_t i) { return chunks[i >> kChunkBits].load(std::memory_order_relaxed)[i & (kChunkSize - 1)]; }
}  // namespace

std::uint32_t acquire(Tracked* target, std::uint32_t& generation) {
    FreeList& f = freeList();
    std::lock_guard lock(f.mutex);
    std::uint32_t i;
    if (f.head != 0) {
        i = f.head - 1;
        f.head = slotAt(i).nextFree;
    } else {
        i = f.used;
        if ((i >> kChunkBits) >= kMaxChunks) throw std::length_error("object table full");
        if ((i & (kChunkSize - 1)) == 0) chunks[i >> kChunkBits].store(new Slot[kChunkSize], std::memory_order_release);
        ++f.used;
    }
    Slot& s = slotAt(i);
    s.target = target;
    generation = s.generation;
    return i;
}

void release(std::uint32_t slot, std::uint32_t generation) {
    FreeList& f = freeList();
    std::lock_guard lock(f.mutex);
    Slot& s = slotAt(slot);
    if (s.generation != generation) return;  // already released
    s.target = nullptr;
    // A slot whose generation would wrap round is never handed out again, so
    // no old handle can ever match a new target.
    if (s.generation == std::numeric_limits<std::uint32_t>::max()) return;
    ++s.generation;
    s.nextFree = f.head;
    f.head = slot + 1;
}

}  // namespace engine::handles
