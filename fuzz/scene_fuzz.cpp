// Scene files: read and checked whole; bad ones refused with a DataError.
// Seeds: assets/scenes/*.json
#include "engine/data/SceneData.h"
#include "fuzz/FuzzTarget.h"

ZK_FUZZ_TARGET(scene) {
    try {
        engine::SceneData::parse("scenes/fuzz.json", zkfuzz::text(data, size), engine::SceneData::Shape::Scene);
        return true;
    } catch (const engine::DataError&) {
        return false;
    }
}
