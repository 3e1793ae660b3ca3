/*
 * Queues textured, tinted quads as triangles in memory and draws each run that shares a texture
 * and a clip with one call. flush draws the whole queue with the current texture and clip, so quad
 * and clip flush before they change either. A frame is begin, then quads and clips, then end,
 * which draws the last run. Construction, drawing and destruction need a current OpenGL context.
 */
#include "host/Batch2D.h"

#include <cmath>

#include "host/Gl.h"

namespace host {

namespace {
// Maps pixels to clip space: on a screen 800 wide, x = 0 becomes -1, 400 becomes 0 and 800 becomes
// 1. The y axis is not flipped, so it grows upward.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 screen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = vec4(pos / screen * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D image;
out vec4 outColor;
void main() { outColor = texture(image, vUv) * vColor; }
)";
}  // namespace

Batch2D::Batch2D() {
    program_ = buildProgram(kVertex, kFragment);
    screenLoc_ = glGetUniformLocation(program_, "screen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // Locations and offsets must match kVertex and the order quad fills a Vertex: two floats of
    // position, two of texture coordinates, four of colour.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // White times the vertex colour is that colour, so plain quads can use the same shader as
    // textured ones.
    white_ = makeTexture(1, 1, white);
    vertices_.reserve(6 * 1024);
}

Batch2D::~Batch2D() {
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void Batch2D::begin(int width, int height) {
    // At least 1, because the shader divides by this size.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    vertices_.clear();
    texture_ = white_;
    clip_.reset();
}

void Batch2D::quad(const std::array<engine::Vec2, 4>& c, engine::Vec4 uv, engine::Color col, GLuint texture) {
    // Dropped before the texture check, so an invisible quad does not split a run.
    if (col.a <= 0) return;
    if (texture == 0) texture = white_;
    if (texture != texture_) {
        flush();
        texture_ = texture;
    }
    auto v = [&](engine::Vec2 p, float u, float w) { return Vertex{p.x, p.y, u, w, col.r, col.g, col.b, col.a}; };
    // Corners arrive as lower left, upper left, upper right, lower right; uv holds the low corner
    // in x, y and the high one in z, w.
    Vertex ll = v(c[0], uv.x, uv.y), ul = v(c[1], uv.x, uv.w), ur = v(c[2], uv.z, uv.w), lr = v(c[3], uv.z, uv.y);
    vertices_.insert(vertices_.end(), {ll, ul, ur, ll, ur, lr});
}

void Batch2D::rect(const engine::Rect& r, engine::Color color, GLuint texture, engine::Vec4 uv) {
    quad({engine::Vec2{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}}, uv, color, texture);
}

void Batch2D::clip(std::optional<engine::Rect> clip) {
    if (clip == clip_) return;
    flush();
    clip_ = clip;
}

void Batch2D::flush() {
    if (vertices_.empty()) return;
    glUseProgram(program_);
    glUniform2f(screenLoc_, static_cast<float>(width_), static_cast<float>(height_));
    if (clip_) {
        glEnable(GL_SCISSOR_TEST);
        // Rounded outward to keep partly covered pixels: 10.4 to 20.2 becomes x = 10 with width
        // 11.
        int x = static_cast<int>(std::floor(clip_->x)), y = static_cast<int>(std::floor(clip_->y));
        int w = static_cast<int>(std::ceil(clip_->xMax())) - x, h = static_cast<int>(std::ceil(clip_->yMax())) - y;
        // glScissor rejects negative sizes, so an inverted clip becomes an empty one.
        glScissor(x, y, w > 0 ? w : 0, h > 0 ? h : 0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

void Batch2D::end() {
    flush();
    // The scissor test is context state and would otherwise cut later drawing and clears.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace host
