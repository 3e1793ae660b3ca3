#pragma once
// An RGBA image: decoded from PNG or JPEG bytes (stb_image), or made at run
// time from a colour. Row 0 is the bottom row, as screen points count from
// the bottom.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Resource.h"

namespace engine {

class Texture : public Resource {
public:
    // Larger images are refused, so a hostile file cannot ask for gigabytes.
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = static_cast<long long>(kMaxSide) * kMaxSide;

    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    // width × height × 4 bytes, R G B A, rows bottom to top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Outside the image: clamped to the nearest edge pixel.
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);  // outside: ignored
    void fill(const Color& c);

    // A width × height image of one colour (sides clamped to 1..kMaxSide).
    static std::shared_ptr<Texture> fromColor(const Color& c, int width = 1, int height = 1);
    // Decodes PNG or JPEG bytes; nullptr and why in `error` on failure. An
    // image of more than `maxPixels` (width × height, read from its header)
    // is refused before anything is decoded: a small file from outside can
    // announce a huge image.
    static std::shared_ptr<Texture> decode(const std::string& bytes, std::string& error, std::string path = {},
                                           long long maxPixels = kMaxPixels);
    // Replaces this image (size included) by the decoded bytes. On failure
    // returns false, says why and leaves the image as it was.
    bool loadImage(const std::string& bytes, std::string& error, long long maxPixels = kMaxPixels);
    // Scales to newWidth × newHeight by bilinear filtering (sides 1..kMaxSide).
    void resizeBilinear(int newWidth, int newHeight);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
