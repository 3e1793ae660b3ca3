#pragma once
// Small OpenGL helpers for the host's drawing: programs, buffers and
// textures. Everything here runs on the main thread with the window's
// context current; a failure to build a shader is a fault of this program,
// so it throws with the compiler's log.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace host {

// A linked vertex + fragment program.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource);

// A texture from RGBA bytes, rows bottom to top (the engine's order), with
// linear filtering and clamped edges.
GLuint makeTexture(int width, int height, const std::uint8_t* rgba);

// The GL textures of the engine's textures, made on first use. A texture
// freed and another made at the same address is a new one. Deletes them all
// with itself (the window's context current).
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // 0 for no texture or an empty one; `opaque`, when given, says whether
    // every texel of it is wholly opaque.
    GLuint get(const std::shared_ptr<engine::Texture>& t, bool* opaque = nullptr);

private:
    struct Entry {
        std::weak_ptr<engine::Texture> source;
        GLuint texture = 0;
        bool opaque = false;
    };
    std::map<const engine::Texture*, Entry> textures_;
};

}  // namespace host
