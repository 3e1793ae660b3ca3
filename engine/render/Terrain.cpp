/*
 * Keeps a square grid of heights and answers block reads, block writes and interpolated lookups on
 * it. onCreate() must run first: it fixes the grid size and copies the given heights into map_,
 * which the block and lookup methods use from then on. While enabled, the terrain is listed in the
 * world's RenderSystem, where activeTerrain() finds it.
 */
#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ZK_REGISTER_COMPONENT(Terrain)

void Terrain::bind(ClassBinder<Terrain>& b) {
    b.field("resolution", &Terrain::resolution);
    b.field("size", &Terrain::size);
    b.field("heights", &Terrain::heights);
}

void Terrain::onCreate() {
    // The public field keeps the value it was given; code that indexes map_ goes by resolution_.
    resolution_ = std::clamp(resolution, 2, kMaxResolution);
    if (resolution_ != resolution)
        Log::warning(Log::join("Terrain ", object().name(), ": resolution held to ", resolution_));
    std::size_t n = static_cast<std::size_t>(resolution_) * resolution_;
    map_.assign(n, 0.0f);
    if (heights.empty()) return;
    // The count is checked against the clamped side: a resolution of 1 is held to 2 and so needs 4
    // heights.
    if (heights.size() != n) {
        Log::error(Log::join("Terrain ", object().name(), ": ", heights.size(), " heights given for ", n,
                             " samples; the terrain stays flat"));
        return;
    }
    std::transform(heights.begin(), heights.end(), map_.begin(), [](float h) { return std::clamp(h, 0.0f, 1.0f); });
}

void Terrain::onEnable() { world().system<RenderSystem>().terrains().add(*this); }

void Terrain::onDisable() {
    if (RenderSystem* sys = world().findSystem<RenderSystem>()) sys->terrains().remove(*this);
}

Terrain* Terrain::activeTerrain() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    for (Terrain* t : w->system<RenderSystem>().terrains().items())
        if (t) return t;
    return nullptr;
}

std::vector<float> Terrain::getHeights(int x, int z, int width, int height) const {
    std::vector<float> out;
    if (x < 0 || z < 0 || width <= 0 || height <= 0 || x + width > resolution_ || z + height > resolution_) return out;
    out.reserve(static_cast<std::size_t>(width) * height);
    for (int row = z; row < z + height; ++row)
        for (int col = x; col < x + width; ++col) out.push_back(at(col, row));
    return out;
}

bool Terrain::setHeights(int x, int z, int width, int height, std::span<const float> values) {
    bool fits = x >= 0 && z >= 0 && width > 0 && height > 0 && x + width <= resolution_ && z + height <= resolution_;
    if (!fits || values.size() != static_cast<std::size_t>(width) * height) {
        Log::error(Log::join("Terrain ", object().name(), ": setHeights of ", width, " by ", height, " at (", x, ", ",
                             z, ") with ", values.size(), " values does not fit a map of ", resolution_));
        return false;
    }
    std::size_t i = 0;
    for (int row = z; row < z + height; ++row)
        for (int col = x; col < x + width; ++col)
            map_[static_cast<std::size_t>(row) * resolution_ + col] = std::clamp(values[i++], 0.0f, 1.0f);
    // Only a completed write counts; a refused block leaves the revision unchanged.
    ++revision_;
    return true;
}

float Terrain::sampleHeight(const Vec3& world) const {
    // Before onCreate() the map is empty, so there is nothing to interpolate.
    if (resolution_ < 2) return 0;
    Vec3 local = world - transform().position();
    float cells = static_cast<float>(resolution_ - 1);
    float fx = size.x > 0 ? std::clamp(local.x / size.x, 0.0f, 1.0f) * cells : 0;
    float fz = size.z > 0 ? std::clamp(local.z / size.z, 0.0f, 1.0f) * cells : 0;
    // Stopping at resolution_ - 2 keeps x0 + 1 and z0 + 1 inside the map: with 33 samples, the far
    // edge gives fx 32, x0 31 and tx 1, which reads the last sample.
    int x0 = std::min(static_cast<int>(fx), resolution_ - 2), z0 = std::min(static_cast<int>(fz), resolution_ - 2);
    float tx = fx - x0, tz = fz - z0;
    // Blends along x on two neighbouring rows, then along z between them.
    float a = at(x0, z0) + (at(x0 + 1, z0) - at(x0, z0)) * tx;
    float b = at(x0, z0 + 1) + (at(x0 + 1, z0 + 1) - at(x0, z0 + 1)) * tx;
    return (a + (b - a) * tz) * size.y;
}

}  // namespace engine
