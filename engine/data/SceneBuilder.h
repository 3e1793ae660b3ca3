#pragma once
// Builds objects from SceneData: scene loads and template instantiation share
// this. Objects are built unawake (no hooks), fields set, references wired,
// and only then woken by the caller, so created hooks see a whole hierarchy.
//
// Every built object remembers the node it came from (DataSources), so an
// object loaded from data can itself be cloned like a template.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/SceneData.h"

namespace engine {

// The objects one build made from nodes [first, end) of a file.
struct BuiltInstance {
    std::shared_ptr<const SceneData> data;
    int first = 0;
    int end = 0;
    std::vector<Handle<Object>> objects;  // node first + i
    // Where references to nodes outside [first, end) point: the instance the
    // cloned subtree came from (none for whole files).
    std::shared_ptr<const BuiltInstance> outside;

    // The live object built from `node` here or in an outer instance.
    Object* objectFor(int node) const;
};

// Per world: the node each object built from data came from. Kept by the
// object's handle slot (slots are dense and reused), so a scene's worth of
// objects is added and dropped without a map node each.
class DataSources : public System {
public:
    explicit DataSources(World&) {}
    struct Source {
        std::shared_ptr<const BuiltInstance> instance;
        int node = -1;
    };
    const Source* find(const Object& o) const;
    void add(const Object& o, Source s);
    void objectDestroyed(Object& o) override;

private:
    struct Entry {
        Source source;
        std::uint32_t generation = 0;  // the object's handle generation; 0: none
    };
    std::vector<Entry> bySlot_;
};

class SceneBuilder {
public:
    // Builds nodes [first, end) unawake. Nodes whose parent lies before
    // `first` go under `parent` (nullptr: roots of the active scene). The
    // first node is renamed `firstName` when that is given. References to
    // nodes outside the range resolve through `outside`.
    static std::shared_ptr<BuiltInstance> build(World& world, const std::shared_ptr<const SceneData>& data, int first,
                                                int end, Object* parent,
                                                std::shared_ptr<const BuiltInstance> outside = nullptr,
                                                const std::string* firstName = nullptr);
    // The top objects of a build (those whose parent lies outside it).
    static std::vector<Object*> tops(const BuiltInstance& instance);
};

}  // namespace engine
