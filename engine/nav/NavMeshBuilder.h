#pragma once
// Builds Detour navigation mesh data from triangles with Recast's solo-mesh
// pipeline: rasterise, filter what an agent cannot stand in, erode by the
// agent's radius, split into regions, trace contours, make polygons.
// Internal to the navigation.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavBuildSettings {
    float cellSize = 0.2f;        // metres across one voxel [> 0]
    float cellHeight = 0.2f;      // metres up one voxel [> 0]
    float agentRadius = 0.5f;     // metres [>= 0]
    float agentHeight = 2.0f;     // metres [> 0]
    float agentMaxClimb = 0.4f;   // metres of ledge an agent steps up [>= 0]
    float agentMaxSlope = 45.0f;  // degrees [0, 90)
};

struct NavBuildOutput {
    unsigned char* data = nullptr;  // Detour tile data, allocated with dtAlloc; the caller owns it
    int size = 0;
    int polygons = 0;
};

// The mesh grid may hold at most this many voxel columns.
inline constexpr long kMaxNavCells = 4096L * 4096L;

// Triangles wind so that (b - a) x (c - a) points away from the solid.
// False with the reason in `error` when the settings or the geometry cannot
// make a mesh.
bool buildNavMeshData(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavBuildSettings& s,
                      NavBuildOutput& out, std::string& error);

}  // namespace engine
