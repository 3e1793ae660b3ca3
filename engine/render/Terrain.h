#pragma once
// A height-map terrain: resolution × resolution samples of normalised height
// (0..1, times size.y metres) spread over size.x × size.z metres from the
// object's position. Heights are read and written in blocks, as a level
// editor or a world-recentring pass does.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Terrain : public Component {
    ZK_COMPONENT(Terrain, Component)
public:
    static constexpr int kMaxResolution = 4097;

    // Data fields, read when the terrain is created.
    int resolution = 33;         // "resolution": samples per side, 2..kMaxResolution
    Vec3 size{100, 30, 100};     // "size": metres (x width, y full height, z length)
    std::vector<float> heights;  // "heights": row by row (z), resolution² values, or empty for flat

    static void bind(ClassBinder<Terrain>& b);

    // The enabled terrain enabled first, or nullptr.
    static Terrain* activeTerrain();

    int samplesPerSide() const { return resolution_; }
    // width × height samples from (x, z), row by row; empty when the block
    // does not lie inside the map.
    std::vector<float> getHeights(int x, int z, int width, int height) const;
    // Writes a block (values row by row, each clamped to 0..1). False, with
    // an error line and nothing written, when the block does not fit or the
    // value count is not width × height.
    bool setHeights(int x, int z, int width, int height, std::span<const float> values);
    // Metres above the terrain's own height at a world point (x and z; held
    // to the map's edge), interpolated between samples.
    float sampleHeight(const Vec3& world) const;
    // Counts setHeights calls: a sounding renderer rebuilds when it changes.
    int revision() const { return revision_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    float at(int x, int z) const { return map_[static_cast<std::size_t>(z) * resolution_ + x]; }

    int resolution_ = 0;
    std::vector<float> map_;
    int revision_ = 0;
};

}  // namespace engine
