// Template files (one object at the top): read and checked whole; bad ones
// refused with a DataError.
// Seeds: assets/resources/*.template.json assets/resources/*/*.template.json
#include "engine/data/SceneData.h"
#include "fuzz/FuzzTarget.h"

ZK_FUZZ_TARGET(template) {
    try {
        engine::SceneData::parse("resources/fuzz.template.json", zkfuzz::text(data, size),
                                 engine::SceneData::Shape::Template);
        return true;
    } catch (const engine::DataError&) {
        return false;
    }
}
