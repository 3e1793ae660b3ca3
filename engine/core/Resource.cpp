/*
 * Holds a process-wide registry of resource kinds, found by type or by name. Entries are never
 * removed, so the pointers handed out stay valid as more kinds are added.
 */
#include "engine/core/Resource.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {
struct Kinds {
    std::mutex mutex;
    std::deque<ResourceKind> list;  // stable addresses
};
Kinds& kinds() {
    static Kinds k;
    return k;
}
}  // namespace

void ResourceKinds::add(ResourceKind kind) {
    auto& k = kinds();
    std::lock_guard lock(k.mutex);
    // A match on either type or name replaces the first such entry in place, so pointers already
    // handed out then show the new kind.
    for (auto& old : k.list)
        if (old.type == kind.type || old.name == kind.name) {
            old = std::move(kind);
            return;
        }
    k.list.push_back(std::move(kind));
}

const ResourceKind* ResourceKinds::forType(const std::type_info& type) {
    auto& k = kinds();
    std::lock_guard lock(k.mutex);
    for (auto& r : k.list)
        if (*r.type == type) return &r;
    return nullptr;
}

const ResourceKind* ResourceKinds::byName(std::string_view name) {
    auto& k = kinds();
    std::lock_guard lock(k.mutex);
    for (auto& r : k.list)
        if (r.name == name) return &r;
    return nullptr;
}

std::vector<const ResourceKind*> ResourceKinds::all() {
    auto& k = kinds();
    std::lock_guard lock(k.mutex);
    std::vector<const ResourceKind*> out;
    for (auto& r : k.list) out.push_back(&r);
    return out;
}

}  // namespace engine
