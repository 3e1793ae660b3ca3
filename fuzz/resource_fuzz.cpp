// Resource files of every kind the engine reads by file ending (materials,
// meshes, atlases, sounds, images, animation clips and controllers): each
// kind's loader gets the input; a bad file gives no resource and says why.
// Templates have a harness of their own.
// Seeds: assets/resources/*.json assets/resources/*/*.json
#include <string>

#include "engine/core/Resource.h"
#include "fuzz/FuzzTarget.h"

ZK_FUZZ_TARGET(resource) {
    const std::string bytes(zkfuzz::text(data, size));
    bool taken = false;
    for (const engine::ResourceKind* kind : engine::ResourceKinds::all()) {
        if (kind->name == "template") continue;
        std::string error;
        taken |= kind->load("Fuzz/input", bytes, error) != nullptr;
    }
    return taken;
}
