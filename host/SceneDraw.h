#pragma once
// Draws the 3D scene from the engine's state, through the main camera: every
// enabled renderer with a mesh (its material's colour and texture, lit by
// the scene's lights, with the render settings' ambient light and fog), a
// figure for every navigation agent (enemies and hostages: it crouches and
// falls as its animation does), the held weapon in front of the player's
// camera (hidden while the scope's zoom narrows the view), and the particles
// as camera-facing quads (those of effects in the UI are the UI's to draw).
//
// GPU copies of meshes and textures are made on first sight and kept while
// the engine's copy lives.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "host/Gl.h"

namespace engine {
class Mesh;
class Texture;
class World;
}  // namespace engine

namespace host {

// What one frame drew (tests and the benchmark read it).
struct SceneStats {
    int meshes = 0;       // renderers drawn
    int figures = 0;      // agents drawn as figures
    int particles = 0;    // particle quads (a window frame counts the UI's effects' too)
    bool camera = false;  // a main camera was there to look through
};

// The sky behind everything when no fog colour takes its place.
constexpr engine::Color kSkyColor{0.53f, 0.72f, 0.90f, 1};
// The backdrop of a scene without a camera (the menu scenes).
constexpr engine::Color kBackdropColor{0.10f, 0.12f, 0.16f, 1};

class SceneDraw {
public:
    SceneDraw();
    ~SceneDraw();
    SceneDraw(const SceneDraw&) = delete;
    SceneDraw& operator=(const SceneDraw&) = delete;

    // Clears the screen and draws the world at width x height pixels.
    SceneStats draw(engine::World& world, int width, int height);

private:
    struct GpuMesh {
        std::weak_ptr<engine::Mesh> source;
        GLuint vao = 0, vbo = 0;
        GLsizei vertices = 0;  // three a triangle
    };
    struct Frame;  // the camera and lights of one draw
    struct Draw {
        float order;  // opaque: distance; see-through: after them, far first
        const GpuMesh* mesh;
        glm::mat4 model;
        engine::Color color;
        GLuint texture;
        bool unlit;
        bool blend;  // something of it can be seen through
    };

    const GpuMesh* upload(const std::shared_ptr<engine::Mesh>& mesh);
    GLuint texture(const std::shared_ptr<engine::Texture>& t, bool* opaque = nullptr);
    void drawMesh(const GpuMesh& m, const glm::mat4& model, engine::Color color, GLuint texture, bool unlit);
    int drawFigures(engine::World& world);
    void addBox(const glm::mat4& model, engine::Color color);
    void drawHeldWeapon(engine::World& world, const Frame& f);
    int drawParticles(engine::World& world, const Frame& f);
    void forget(GpuMesh& m);

    GLuint program_ = 0;
    struct {
        GLint model, normalTurn, viewProj, color, useTexture, image, unlit, ambient, camera;
        GLint lightCount, lightDir, lightColor, pointCount, pointPos, pointColor, pointRange;
        GLint fogMode, fogColor, fogDensity, fogStart, fogEnd;
    } loc_{};
    GpuMesh box_;  // a unit cube about the origin, for figures and the weapon
    GLuint particleProgram_ = 0, particleVao_ = 0, particleVbo_ = 0;
    GLint particleViewProj_ = -1;
    std::map<const engine::Mesh*, GpuMesh> meshes_;
    TextureCache textures_;
    std::vector<float> particleVertices_;
    std::vector<Draw> drawList_;  // reused from frame to frame
    struct Corner {
        engine::Vec3 position, normal;
    };
    std::vector<Corner> cubeCorners_;  // the unit cube's 36 corners
    GLuint figureVao_ = 0, figureVbo_ = 0;
    std::vector<float> figureVertices_;  // position, uv, normal, colour
};

}  // namespace host
