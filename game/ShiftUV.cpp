/*
 * Adds one offset, the same for every vertex, to the texture coordinates of the object's mesh when
 * the component is created. The mesh comes from a MeshHolder on the same object; without one the
 * component logs a warning and changes nothing.
 */
#include "game/ShiftUV.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"

using engine::Log;

ZK_REGISTER_COMPONENT(ShiftUV)

void ShiftUV::bind(engine::ClassBinder<ShiftUV>& b) {
    b.field("random_U", &ShiftUV::random_U)
        .field("random_V", &ShiftUV::random_V)
        .field("U_Offset", &ShiftUV::U_Offset)
        .field("V_Offset", &ShiftUV::V_Offset);
}

void ShiftUV::onCreate() {
    // Drawn in this order: u first, then v.
    const float u = random_U ? engine::Random::range(0.0f, 1.0f) : U_Offset;
    const float v = random_V ? engine::Random::range(0.0f, 1.0f) : V_Offset;
    engine::MeshHolder* holder = object().getComponent<engine::MeshHolder>();
    if (!holder) {
        Log::warningf("ShiftUV on ", object().name(), ": the object has no mesh");
        return;
    }
    engine::Mesh* mesh = holder->mesh();
    std::vector<engine::Vec2> uv = mesh->uv();
    // Nothing wraps the result here: 0.75 moved by 0.5 becomes 1.25.
    for (engine::Vec2& t : uv) t += engine::Vec2(u, v);
    std::string error;
    if (!mesh->setUv(std::move(uv), error)) Log::errorf("ShiftUV on ", object().name(), ": ", error);
}
