#pragma once
#include "engine/core/Math.h"

class ToolsR {
public:
    // The distance between two positions in the horizontal plane (heights ignored).
    static float Distance2Pos(const engine::Vec3& pos1, const engine::Vec3& pos2) {
        return glm::length(engine::Vec2(pos1.x - pos2.x, pos1.z - pos2.z));
    }
};
