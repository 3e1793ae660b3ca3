#pragma once
// Pictures for atlas sprites that come without one: the atlases list only
// names and sizes, so each sprite is drawn as a plain shape in a colour its
// name suggests (buttons amber, close and exit red, coins gold, bars green,
// backgrounds dark, anything else a steady colour of its own from its name),
// with a lighter rim so neighbouring sprites stay apart. Light rays ("rays",
// "burst", "shine") are soft white wedges round the centre, for a tint to colour.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace host {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows bottom to top
};

// The colour and shape a sprite of that name is drawn in.
engine::Color spriteColor(std::string_view sprite);
bool spriteIsRound(std::string_view sprite);
bool spriteIsRays(std::string_view sprite);

// A width x height picture (sides clamped to 4..256) for the sprite.
Picture spritePicture(std::string_view sprite, int width, int height);

}  // namespace host
