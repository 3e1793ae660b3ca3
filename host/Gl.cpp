/*
 * Builds shader programs and textures, and keeps one GL texture for each engine texture in use.
 * TextureCache::get() uploads through makeTexture() on a miss and answers from its map afterwards.
 */
#include "host/Gl.h"

#include "engine/render/Texture.h"

#include <stdexcept>

namespace host {

namespace {
// The log is read before the shader is deleted, since it goes with the shader.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("window: a shader does not compile: ") + log);
    }
    return s;
}
}  // namespace

GLuint buildProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("window: a shader program does not link: ") + log);
    }
    return p;
}

GLuint makeTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    // The new texture stays bound on return, so a caller that relied on another binding must bind
    // it again.
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter expects mipmaps, and only level 0 is uploaded; without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

TextureCache::~TextureCache() {
    for (auto& [key, e] : textures_) glDeleteTextures(1, &e.texture);
}

GLuint TextureCache::get(const std::shared_ptr<engine::Texture>& t, bool* opaque) {
    if (opaque) *opaque = false;
    if (!t || t->width() <= 0 || t->height() <= 0) return 0;
    auto it = textures_.find(t.get());
    // The address alone does not prove a match, as a new texture may reuse a freed one's. The weak
    // pointer then no longer locks to `t`, and the old entry is dropped below.
    if (it != textures_.end() && it->second.source.lock() == t) {
        if (opaque) *opaque = it->second.opaque;
        return it->second.texture;
    }
    if (it != textures_.end()) {
        glDeleteTextures(1, &it->second.texture);
        textures_.erase(it);
    }
    const std::vector<std::uint8_t>& px = t->pixels();
    GLuint g = makeTexture(t->width(), t->height(), px.data());
    bool solid = true;
    // Alpha is every fourth byte, at 3, 7, 11 and so on; the scan stops at the first that is not
    // 255.
    for (std::size_t i = 3; i < px.size() && solid; i += 4) solid = px[i] == 255;
    // The entry holds the source weakly, so the cache does not keep engine textures alive. The
    // pixels are read only here; later hits return the same upload.
    textures_[t.get()] = {t, g, solid};
    if (opaque) *opaque = solid;
    return g;
}

}  // namespace host
