#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Kept private to this library, so another library's copy cannot clash.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace engine {

namespace {

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

int clampSide(int side) { return std::clamp(side, 1, Texture::kMaxSide); }

// The JPEG decoder trusts a Huffman table's code counts: counts adding up to
// more than 256 codes write past its tables. Every place it could read as a
// table definition (the marker FF C4, wherever it stands) is checked the way
// the decoder walks it, and a file that could reach that write is refused. A
// real image has a handful of such places; more than kMaxTableMarkers is
// refused too, which keeps the check's cost linear in the file's size.
constexpr int kMaxTableMarkers = 256;

bool huffmanTablesFit(const stbi_uc* data, std::size_t len) {
    auto at = [&](std::size_t i) -> int { return i < len ? data[i] : 0; };  // the decoder reads 0 past the end
    int markers = 0;
    for (std::size_t m = 0; m + 1 < len; ++m) {
        if (data[m] != 0xFF || data[m + 1] != 0xC4) continue;
        if (++markers > kMaxTableMarkers) return false;
        long left = (at(m + 2) << 8 | at(m + 3)) - 2;
        std::size_t pos = m + 4;
        while (left > 0 && pos < len) {
            long codes = 0;
            for (std::size_t i = 0; i < 16; ++i) codes += at(pos + 1 + i);
            if (codes > 256) return false;
            pos += 17 + static_cast<std::size_t>(codes);
            left -= 17 + codes;
        }
    }
    return true;
}

}  // namespace

Color Texture::pixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

void Texture::fill(const Color& c) {
    const std::uint8_t px[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

std::shared_ptr<Texture> Texture::fromColor(const Color& c, int width, int height) {
    auto t = std::make_shared<Texture>();
    t->width_ = clampSide(width);
    t->height_ = clampSide(height);
    t->pixels_.resize(static_cast<std::size_t>(t->width_) * t->height_ * 4);
    t->fill(c);
    return t;
}

std::shared_ptr<Texture> Texture::decode(const std::string& bytes, std::string& error, std::string path,
                                         long long maxPixels) {
    auto t = std::make_shared<Texture>();
    if (!t->loadImage(bytes, error, maxPixels)) return nullptr;
    t->name = assetName(path);
    t->path = std::move(path);
    return t;
}

bool Texture::loadImage(const std::string& bytes, std::string& error, long long maxPixels) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = "no image data";
        return false;
    }
    auto data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Only a JPEG reaches the JPEG decoder; the compressed data of a PNG may
    // hold FF C4 anywhere. The decoder takes its start-of-image marker after
    // any number of FF fill bytes (FF FF D8 is a JPEG to it), so anything that
    // opens with FF is checked as one; a PNG opens with 89.
    const bool jpeg = !bytes.empty() && data[0] == 0xFF;
    if (jpeg && !huffmanTablesFit(data, bytes.size())) {
        error = "not a PNG or JPEG image: its Huffman tables do not fit";
        return false;
    }
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        error = std::string("not a PNG or JPEG image: ") + stbi_failure_reason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "image of " + std::to_string(w) + " by " + std::to_string(h) + " is larger than " +
                std::to_string(kMaxSide) + " on a side";
        return false;
    }
    if (static_cast<long long>(w) * h > maxPixels) {
        error = "image of " + std::to_string(w) + " by " + std::to_string(h) + " has more than " +
                std::to_string(maxPixels) + " pixels";
        return false;
    }
    stbi_uc* decoded = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!decoded) {
        error = std::string("cannot decode the image: ") + stbi_failure_reason();
        return false;
    }
    // Decoded top row first; stored bottom row first.
    std::size_t row = static_cast<std::size_t>(w) * 4;
    pixels_.resize(row * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels_[static_cast<std::size_t>(h - 1 - y) * row], decoded + static_cast<std::size_t>(y) * row,
                    row);
    stbi_image_free(decoded);
    width_ = w;
    height_ = h;
    return true;
}

void Texture::resizeBilinear(int newWidth, int newHeight) {
    newWidth = clampSide(newWidth);
    newHeight = clampSide(newHeight);
    if (width_ == 0 || height_ == 0) {
        width_ = newWidth;
        height_ = newHeight;
        pixels_.assign(static_cast<std::size_t>(newWidth) * newHeight * 4, 0);
        return;
    }
    std::vector<std::uint8_t> out(static_cast<std::size_t>(newWidth) * newHeight * 4);
    // Pixel centres map onto pixel centres, so a same-size resize changes nothing.
    float sx = static_cast<float>(width_) / newWidth, sy = static_cast<float>(height_) / newHeight;
    for (int y = 0; y < newHeight; ++y) {
        float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(height_ - 1));
        int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, height_ - 1);
        float ty = fy - y0;
        for (int x = 0; x < newWidth; ++x) {
            float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(width_ - 1));
            int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, width_ - 1);
            float tx = fx - x0;
            auto at = [&](int px, int py, int ch) {
                return static_cast<float>(pixels_[(static_cast<std::size_t>(py) * width_ + px) * 4 + ch]);
            };
            for (int ch = 0; ch < 4; ++ch) {
                float top = at(x0, y0, ch) + (at(x1, y0, ch) - at(x0, y0, ch)) * tx;
                float bottom = at(x0, y1, ch) + (at(x1, y1, ch) - at(x0, y1, ch)) * tx;
                float v = top + (bottom - top) * ty;
                out[(static_cast<std::size_t>(y) * newWidth + x) * 4 + ch] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            }
        }
    }
    pixels_.swap(out);
    width_ = newWidth;
    height_ = newHeight;
}

namespace {
const bool registered = addResourceKind<Texture>(
    "texture", {".png", ".jpg", ".jpeg"}, [](const std::string& path, const std::string& bytes, std::string& error) {
        return Texture::decode(bytes, error, path);
    });
}  // namespace

}  // namespace engine
