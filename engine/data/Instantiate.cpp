/*
 * Copies hierarchies by building them again from the data they were loaded from, not by reading
 * live objects. Templates supply their data directly, while an existing object is first traced to
 * its source node through DataSources. Both routes end in finish(), which places the new top
 * object and then wakes it.
 */
#include "engine/data/Instantiate.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneBuilder.h"

namespace engine {

namespace {

// Passed as an optional: when absent, the copy keeps the placement the build gave it.
struct Placement {
    Vec3 position;
    Quat rotation;
};

// Places the copy (before waking, so created hooks already see where it
// stands) and runs its created hooks.
Object& finish(const BuiltInstance& instance, const std::optional<Placement>& at) {
    Object& top = *instance.objects.front().get();
    if (at) top.transform().setPositionAndRotation(at->position, at->rotation);
    // Waking comes last because it runs the created hooks, which may read the position.
    top.world().wake(top);
    return top;
}

Object& fromTemplate(const Template& t, Object* parent, const std::optional<Placement>& at) {
    // A parent decides the world; the current world is used only for a copy without one.
    World& world = parent ? parent->world() : World::current();
    const auto& data = t.data();
    std::string name = t.name() + "(Clone)";
    // Node 0 and its `end` span the template's hierarchy, so the data must hold at least one node.
    return finish(*SceneBuilder::build(world, data, 0, data->nodes().front().end, parent, nullptr, &name), at);
}

Object* fromObject(const Object& original, Object* parent, const std::optional<Placement>& at) {
    World& world = parent ? parent->world() : original.world();
    auto* sources = world.findSystem<DataSources>();
    // A world without the DataSources system is treated like an object with no recorded source.
    const DataSources::Source* found = sources ? sources->find(original) : nullptr;
    if (!found) {
        Log::error(Log::join("instantiate: ", original.name(),
                             " was not loaded from a scene or template file and cannot be copied"));
        return nullptr;
    }
    DataSources::Source source = *found;  // building adds sources and may move this one
    // The node's own `end` limits the copy to the original's subtree, leaving out the rest of its
    // file.
    int end = source.instance->data->nodes()[static_cast<std::size_t>(source.node)].end;
    std::string name = original.name() + "(Clone)";
    return &finish(*SceneBuilder::build(world, source.instance->data, source.node, end, parent, source.instance, &name),
                   at);
}

}  // namespace

Object& instantiate(const Template& t, Object* parent) { return fromTemplate(t, parent, std::nullopt); }

Object& instantiate(const Template& t, Vec3 position, Quat rotation, Object* parent) {
    return fromTemplate(t, parent, Placement{position, rotation});
}

Object* instantiate(const Object& original, Object* parent) { return fromObject(original, parent, std::nullopt); }

Object* instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    return fromObject(original, parent, Placement{position, rotation});
}

}  // namespace engine
