#pragma once
// Quads in screen pixels (origin lower-left, y up, like the engine's UI),
// batched per texture and clip rectangle: the 2D screens are a few hundred
// quads, so one buffer rebuilt each frame is cheap enough.
#include <epoxy/gl.h>

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace host {

class Batch2D {
public:
    Batch2D();
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    // Starts a frame on a screen of that many pixels.
    void begin(int width, int height);
    // A quad with corners lower-left, upper-left, upper-right, lower-right
    // and texture coordinates (u0, v0) at the lower-left, (u1, v1) at the
    // upper-right. Texture 0 is plain white (a filled quad).
    void quad(const std::array<engine::Vec2, 4>& corners, engine::Vec4 uv, engine::Color color, GLuint texture = 0);
    void rect(const engine::Rect& r, engine::Color color, GLuint texture = 0, engine::Vec4 uv = {0, 0, 1, 1});
    // Only what lies inside `clip` (pixels) is drawn from here on; nullopt: the whole screen.
    void clip(std::optional<engine::Rect> clip);
    void end();

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void flush();

    GLuint program_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    GLint screenLoc_ = -1;
    int width_ = 1, height_ = 1;
    GLuint texture_ = 0;
    std::optional<engine::Rect> clip_;
    std::vector<Vertex> vertices_;
};

}  // namespace host
