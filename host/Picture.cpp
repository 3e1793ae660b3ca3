/*
 * Makes the pixels for a sprite from nothing but its name and size. Names are lowered and searched
 * for known words: the ray test comes first, then a colour and a round or square-cornered shape
 * are picked. spritePicture() joins these: rays go to drawRays(), anything else is filled pixel by
 * pixel from its distance to the shape's edge. Nothing is kept between calls, and the caller owns
 * the returned pixels.
 */
#include "host/Picture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace host {

namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Finds a word anywhere in the name. The words are lower case, so the name must have been through
// lower() first.
bool has(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

// FNV-1a: the same name gives the same colour on every run.
std::uint32_t hash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended into the upper bits; the unsigned
    // product wraps round by design.
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// HSV to RGB, with hue from 0 to 1 for a full turn. For hue 0.5, sat 0.45, val 0.70: h is 3, c and
// x are 0.315, m is 0.385, and sector 3 gives (0.385, 0.70, 0.70).
engine::Color fromHue(float hue, float sat, float val) {
    float h = hue * 6, c = val * sat, x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1)), m = val - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1};
}
}  // namespace

// The first matching group wins, so the order is part of the result: "close_btn" is red, not
// amber, and "hp_bar_bg" is green, not dark.
engine::Color spriteColor(std::string_view sprite) {
    const std::string n = lower(sprite);
    if (spriteIsRays(n)) return {1, 1, 1, 1};  // white light: a tint gives it its colour
    if (has(n, {"close", "exit", "cancel", "delete"})) return {0.80f, 0.22f, 0.18f, 1};
    if (has(n, {"coin", "gold", "money", "cash"})) return {0.95f, 0.76f, 0.20f, 1};
    if (has(n, {"blood", "hp", "health", "bar", "progress", "fill", "slider"})) return {0.30f, 0.75f, 0.30f, 1};
    if (has(n, {"bg", "back", "frame", "panel", "board", "dialog", "mask", "black", "shade"}))
        return {0.16f, 0.19f, 0.24f, 1};
    if (has(n, {"btn", "button", "play", "start", "ok", "buy", "yes"})) return {0.93f, 0.56f, 0.16f, 1};
    if (has(n, {"lock"})) return {0.45f, 0.45f, 0.50f, 1};
    std::uint32_t h = hash(n);
    return fromHue(static_cast<float>(h % 360) / 360.0f, 0.45f, 0.70f);
}

bool spriteIsRound(std::string_view sprite) {
    const std::string n = lower(sprite);
    return has(n, {"coin", "circle", "round", "dot", "stick", "joy", "aim", "cross"});
}

bool spriteIsRays(std::string_view sprite) {
    const std::string n = lower(sprite);
    return has(n, {"ray", "burst", "shine"});
}

namespace {
// Light rays: twelve soft wedges from a bright centre, fading out towards the rim.
void drawRays(Picture& p) {
    const float cx = static_cast<float>(p.width) * 0.5f, cy = static_cast<float>(p.height) * 0.5f;
    // Half the shorter side, so the rays keep a round outline in an oblong picture.
    const float reach = std::min(cx, cy);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float r = std::sqrt(dx * dx + dy * dy) / reach;
            // The cosine of twelve times the angle peaks twelve times a turn, moved into 0 to 1;
            // the cube taken below narrows each wedge.
            const float wedge = 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * 12);
            const float fade = std::clamp(1 - r, 0.0f, 1.0f);
            const float core = std::max(0.0f, 1 - r * 4);  // a bright heart they leave from
            const float a =
                std::clamp(std::pow(wedge, 3.0f) * fade * fade + 0.35f * fade * fade * fade + core * core, 0.0f, 1.0f);
            const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 4;
            // The shape is in the alpha alone, so a tint shows at full strength.
            p.rgba[i] = p.rgba[i + 1] = p.rgba[i + 2] = 255;
            p.rgba[i + 3] = static_cast<std::uint8_t>(a * 255);
        }
}
}  // namespace

Picture spritePicture(std::string_view sprite, int width, int height) {
    Picture p;
    // Each side is clamped by itself, so proportions can change: 512 x 64 becomes 256 x 64. A zero
    // or negative size becomes 4.
    p.width = std::clamp(width, 4, 256);
    p.height = std::clamp(height, 4, 256);
    p.rgba.resize(static_cast<std::size_t>(p.width) * p.height * 4);
    if (spriteIsRays(sprite)) {
        drawRays(p);
        return p;
    }
    const engine::Color base = spriteColor(sprite);
    const bool round = spriteIsRound(sprite);
    const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
    // A round sprite is a circle when square and a capsule otherwise: 100 x 40 gets radius 20.
    // Other corners stay at 9.6 pixels or less.
    const float radius = round ? std::min(w, h) * 0.5f : std::min({w, h, 48.0f}) * 0.2f;
    const float rim = std::max(1.5f, std::min(w, h) * 0.06f);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Distance inside the rounded rectangle's edge (negative outside).
            float dx = std::max(radius - px, px - (w - radius)), dy = std::max(radius - py, py - (h - radius));
            float inside;
            // Both are positive only in a corner square, where the edge is an arc round the
            // corner's centre; elsewhere the nearest straight side counts.
            if (dx > 0 && dy > 0) inside = radius - std::sqrt(dx * dx + dy * dy);
            else inside = std::min({px, w - px, py, h - py});
            // A one-pixel soft edge: a pixel centred right on the edge gets alpha 0.5.
            float a = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            // Lighter towards the top, a light rim round the edge.
            float shade = 0.80f + 0.30f * (py / h);
            float edge = inside < rim ? 1.35f : 1.0f;
            std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 4;
            // Shade times edge can pass 1, so the clamp comes before the cast to a byte.
            auto ch = [&](float v) {
                return static_cast<std::uint8_t>(std::clamp(v * shade * edge, 0.0f, 1.0f) * 255);
            };
            p.rgba[i] = ch(base.r);
            p.rgba[i + 1] = ch(base.g);
            p.rgba[i + 2] = ch(base.b);
            p.rgba[i + 3] = static_cast<std::uint8_t>(a * 255);
        }
    return p;
}

}  // namespace host
