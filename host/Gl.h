#pragma once
// Small OpenGL helpers for the host's drawing: programs, buffers and
// textures. Everything here runs on the main thread with the window's
// context current; a failure to build a shader is a fault of this program,
// so it throws with the compiler's log.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>

namespace host {

// A linked vertex + fragment program.
GLuint buildProgram(const char* vertexSource, const char* fragmentSource);

// A texture from RGBA bytes, rows bottom to top (the engine's order), with
// linear filtering and clamped edges.
GLuint makeTexture(int width, int height, const std::uint8_t* rgba);

}  // namespace host
