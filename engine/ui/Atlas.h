#pragma once
// A sprite atlas: the names of its sprites with their sizes in pixels.
//
// File: a JSON file under the asset folder, "<path>.atlas.json":
//     { "sprites": { "ak47_gold": { "width": 120, "height": 48 }, ... } }
// Widths and heights are numbers above 0.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Resource.h"

namespace engine {

class Atlas : public Resource {
public:
    // The sprite's size in pixels, or nullptr when there is no sprite of that name.
    const Vec2* spriteSize(std::string_view name) const;
    bool has(std::string_view name) const { return spriteSize(name) != nullptr; }
    const std::map<std::string, Vec2, std::less<>>& sprites() const { return sprites_; }
    void addSprite(std::string name, Vec2 size) { sprites_[std::move(name)] = size; }

    // Reads an atlas file; on failure returns nullptr and says why in `error`.
    static std::shared_ptr<Atlas> parse(std::string_view bytes, std::string& error);

private:
    std::map<std::string, Vec2, std::less<>> sprites_;
};

}  // namespace engine
