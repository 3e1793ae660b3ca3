#pragma once
// Text in the window: one TrueType face (DejaVu Sans Bold by default) baked
// once into a texture at kBakePixels and scaled to each label's size.
// Characters are read as UTF-8; those outside Latin-1 show as '?'.
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "host/Batch2D.h"

namespace host {

enum class TextAlign { Left, Center };

class Font {
public:
    static constexpr float kBakePixels = 48;         // glyph height baked into the texture
    static constexpr int kFirst = 32, kCount = 224;  // ' ' to 'ÿ'

    // Reads and bakes the face; false with why in `error` (missing file, not a font).
    bool load(const std::string& path, std::string& error);
    bool loaded() const { return texture_ != 0; }

    // Width in pixels of one line at `pixels` high.
    float width(std::string_view line, float pixels) const;
    // Draws the text inside `box` (lines split at '\n'), `pixels` high per
    // line, centred vertically, aligned as asked.
    void draw(Batch2D& batch, std::string_view text, const engine::Rect& box, float pixels, engine::Color color,
              TextAlign align) const;

    // The code points of a UTF-8 string, unknown ones as '?'.
    static std::vector<int> decode(std::string_view text);

private:
    struct Glyph {
        float x0, y0, x1, y1;  // in the texture, pixels
        float xoff, yoff, advance;
    };
    const Glyph& glyph(int cp) const;

    GLuint texture_ = 0;
    int side_ = 1024;
    float ascent_ = 0;  // baked pixels above the baseline
    float descent_ = 0;
    std::array<Glyph, kCount> glyphs_{};
};

// The file the window's font comes from: ZKGAME_FONT when set, else the
// DejaVu face from fonts-dejavu-core.
std::string fontFile();

}  // namespace host
