/*
 * Turns a TrueType file into one texture of glyphs and draws text from it as textured rectangles.
 * load() has to succeed first, with a GL context current because it ends by uploading the texture;
 * until then draw() returns at once. Both width() and draw() pass their text through decode() and
 * glyph(), so measuring and drawing agree on each character, and both scale the baked measures by
 * pixels / kBakePixels.
 */
#include "host/Font.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/Gl.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace host {

// A variable that is set but empty counts as unset, so the built-in path is used.
std::string fontFile() {
    if (const char* f = std::getenv("ZKGAME_FONT"); f && *f) return f;
    return ZK_FONT_FILE;
}

// The failing returns all come before the first member is written, so a failed load leaves the
// font as it was.
bool Font::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the font " + path + " (fonts-dejavu-core installs it)";
        return false;
    }
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    const auto* ttf = reinterpret_cast<const unsigned char*>(data.data());
    stbtt_fontinfo info;
    // The length is tested first, so stb does not look for a header in a file too short to hold
    // one.
    if (data.size() < 12 || !stbtt_InitFont(&info, ttf, stbtt_GetFontOffsetForIndex(ttf, 0))) {
        error = "the font " + path + " is not a TrueType font";
        return false;
    }
    std::vector<unsigned char> alpha(static_cast<std::size_t>(side_) * side_);
    std::vector<stbtt_bakedchar> baked(kCount);
    // stb returns a positive number only when all the glyphs fitted; zero or a negative number
    // means some were left out.
    if (stbtt_BakeFontBitmap(ttf, 0, kBakePixels, alpha.data(), side_, side_, kFirst, kCount, baked.data()) <= 0) {
        error = "the font " + path + " does not fit its texture";
        return false;
    }
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
    ascent_ = static_cast<float>(asc) * scale;
    // The font gives its descent as a negative number. It is stored positive, so ascent_ +
    // descent_ is the height of a line.
    descent_ = static_cast<float>(-desc) * scale;
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<std::size_t>(i)];
        glyphs_[static_cast<std::size_t>(i)] = {float(b.x0), float(b.y0), float(b.x1), float(b.y1),
                                                b.xoff,      b.yoff,      b.xadvance};
    }
    // White with the coverage as alpha, rows flipped to the engine's bottom-up order.
    std::vector<std::uint8_t> rgba(alpha.size() * 4);
    for (int y = 0; y < side_; ++y)
        for (int x = 0; x < side_; ++x) {
            std::size_t from = static_cast<std::size_t>(y) * side_ + x;
            // With a side of 1024, row 0 of the bake goes to row 1023 of the texture, and row 1023
            // to row 0.
            std::size_t to = (static_cast<std::size_t>(side_ - 1 - y) * side_ + x) * 4;
            rgba[to] = rgba[to + 1] = rgba[to + 2] = 255;
            rgba[to + 3] = alpha[from];
        }
    texture_ = makeTexture(side_, side_, rgba.data());
    return true;
}

// Gives one entry per character, not per byte. "é" is C3 A9: (3 << 6) | 0x29 = 233, and two bytes
// are used up. Three- and four-byte characters lie outside the baked range, so each becomes a
// single '?' and its bytes are skipped together. A stray continuation byte, or a two-byte lead at
// the very end, gives '?' and moves on by one.
std::vector<int> Font::decode(std::string_view s) {
    std::vector<int> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int cp = '?', len = 1;
        if (c < 0x80) cp = c;
        else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F), len = 2;
        else if ((c & 0xF0) == 0xE0) len = 3;
        else if ((c & 0xF8) == 0xF0) len = 4;
        if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// The range is tested here as well, so the index stays inside glyphs_ whatever the caller passes.
// 'A' (65) is entry 33.
const Font::Glyph& Font::glyph(int cp) const {
    if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
    return glyphs_[static_cast<std::size_t>(cp - kFirst)];
}

// An advance of 30 baked pixels counts as 15 at a size of 24. The text must be a single line: a
// '\n' would be measured as '?'.
float Font::width(std::string_view line, float pixels) const {
    float w = 0;
    for (int cp : decode(line)) w += glyph(cp).advance;
    return w * pixels / kBakePixels;
}

void Font::draw(Batch2D& batch, std::string_view text, const engine::Rect& box, float pixels, engine::Color color,
                TextAlign align) const {
    if (!loaded() || text.empty() || pixels <= 0) return;
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        std::size_t nl = text.find('\n', start);
        // A trailing '\n' adds an empty last line, which still takes up height when the block is
        // centred.
        lines.push_back(text.substr(start, nl == std::string_view::npos ? nl : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    const float k = pixels / kBakePixels;
    // For two lines of height 20 in a box centred at y = 100, the block starts at 120 and the
    // second line at 100.
    const float lineHeight = (ascent_ + descent_) * k;
    // The block of lines sits centred in the box; y runs down from its top.
    float top = box.center().y + lineHeight * static_cast<float>(lines.size()) * 0.5f;
    const float s = static_cast<float>(side_);
    for (std::string_view line : lines) {
        float x = align == TextAlign::Center ? box.center().x - width(line, pixels) * 0.5f : box.x;
        float baseline = top - ascent_ * k;
        for (int cp : decode(line)) {
            const Glyph& g = glyph(cp);
            float x0 = x + g.xoff * k, x1 = x0 + (g.x1 - g.x0) * k;
            // stb measures yoff downwards from the baseline, so it is negative for a glyph that
            // rises above it. With the baseline at 100, k = 0.5 and yoff = -30, the top edge is at
            // 115.
            float y1 = baseline - g.yoff * k, y0 = y1 - (g.y1 - g.y0) * k;
            // Texture rows were flipped: v counts from the bottom.
            engine::Vec4 uv{g.x0 / s, 1 - g.y1 / s, g.x1 / s, 1 - g.y0 / s};
            // A space needs no rectangle, only its advance.
            if (cp != ' ') batch.rect({x0, y0, x1 - x0, y1 - y0}, color, texture_, uv);
            x += g.advance * k;
        }
        top -= lineHeight;
    }
}

}  // namespace host
