/*
 * Draws the 3D world through the main camera with OpenGL. draw() clears the window, sets the
 * camera, fog and light uniforms, lists the visible meshes, and then paints in a fixed order:
 * opaque meshes, box figures for the agents, the held weapon, see-through meshes, particles.
 * Meshes are uploaded on first use and kept in a cache, while figure and particle vertices are
 * rebuilt each frame. The helpers rely on the program, depth range and blending that draw() has
 * set, and put back what they change. Construction, drawing and destruction need the GL context
 * current.
 */
#include "host/SceneDraw.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "host/Gl.h"
#include "host/UiDraw.h"

namespace host {

namespace {
using engine::Color;
using engine::Vec3;

// The same 4 is written out as the size of the light arrays in kVertex, so the two must change
// together.
constexpr int kMaxLights = 4;
// A view this narrow (degrees) is the scope's: no weapon in front of it.
constexpr float kScopedView = 40;
// The held weapon's share of the depth range, in front of everything else.
constexpr double kWeaponDepth = 0.02;

// Lit per vertex: every triangle has its own three corners with the face's
// normal, so a face shades flat, and the fragments (what the software
// renderer pays for) only mix the colour with the light and the fog.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec3 normal;
layout(location = 3) in vec4 tint;  // the figures' part colours; white for meshes
uniform mat4 model;
uniform mat3 normalTurn;  // the model's turn for normals: its inverse transpose
uniform mat4 viewProj;
uniform bool unlit;
uniform vec3 ambient;
uniform vec3 camera;
uniform int lightCount;
uniform vec3 lightDir[4];
uniform vec3 lightColor[4];
uniform int pointCount;
uniform vec3 pointPos[4];
uniform vec3 pointColor[4];
uniform float pointRange[4];
uniform int fogMode;
uniform float fogDensity;
uniform float fogStart;
uniform float fogEnd;
out vec2 vUv;
out vec4 vTint;
out vec3 vLight;
out float vFog;
void main() {
    vec4 w = model * vec4(pos, 1.0);
    vUv = uv;
    vTint = tint;
    gl_Position = viewProj * w;
    vLight = vec3(1.0);
    if (!unlit) {
        // Either winding lights the same: the face is turned to the camera.
        vec3 n = normalize(normalTurn * normal);
        if (dot(n, camera - w.xyz) < 0.0) n = -n;
        // The ambient light stands for the whole sky: more on what faces up, less underneath.
        vec3 light = ambient * (2.0 + n.y);
        for (int i = 0; i < lightCount; ++i) light += lightColor[i] * max(dot(n, -lightDir[i]), 0.0);
        for (int i = 0; i < pointCount; ++i) {
            vec3 d = pointPos[i] - w.xyz;
            float dist = length(d);
            float fall = clamp(1.0 - dist / max(pointRange[i], 0.001), 0.0, 1.0);
            light += pointColor[i] * max(dot(n, d / max(dist, 0.001)), 0.0) * fall * fall;
        }
        vLight = light;
    }
    float dist = length(camera - w.xyz);
    vFog = 1.0;
    if (fogMode == 1) vFog = clamp((fogEnd - dist) / max(fogEnd - fogStart, 0.001), 0.0, 1.0);
    else if (fogMode == 2) vFog = exp(-fogDensity * dist);
    else if (fogMode == 3) vFog = exp(-(fogDensity * dist) * (fogDensity * dist));
}
)";

// vFog is the share of the lit colour that is left: 1 is no fog, 0 is wholly the fog's colour.
// Alpha is not fogged, so a see-through surface stays as see-through at a distance.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vTint;
in vec3 vLight;
in float vFog;
uniform vec4 color;
uniform bool useTexture;
uniform sampler2D image;
uniform vec3 fogColor;
out vec4 outColor;
void main() {
    vec4 base = color * vTint;
    if (useTexture) base *= texture(image, vUv);
    outColor = vec4(mix(fogColor, base.rgb * vLight, vFog), base.a);
}
)";

// Particles arrive as world-space corners with their final colour, so this program has no model
// matrix, light, fog or texture.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 pos;
layout(location = 1) in vec4 color;
uniform mat4 viewProj;
out vec4 vColor;
void main() {
    vColor = color;
    gl_Position = viewProj * vec4(pos, 1.0);
}
)";
const char* kParticleFragment = R"(#version 330 core
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Lowers the name itself, so callers may pass any case, but the words must be lower case.
bool named(std::string_view name, std::initializer_list<const char*> words) {
    std::string n = lower(name);
    for (const char* w : words)
        if (n.find(w) != std::string::npos) return true;
    return false;
}

// What an agent's animation shows: playing a dying clip or in a dying state
// lies it down; a crouching one lowers it.
enum class Posture { Standing, Crouching, Lying };

// The lowest posture found wins, whatever the order of the components: Lying replaces anything,
// and Crouching only replaces Standing. A figure playing both a crouching and a dying clip
// therefore lies down.
Posture postureOf(engine::Object& o) {
    Posture p = Posture::Standing;
    auto look = [&](std::string_view name) {
        if (named(name, {"die", "death", "dead"})) p = Posture::Lying;
        else if (p == Posture::Standing && named(name, {"crouch"})) p = Posture::Crouching;
    };
    for (const auto* a : o.getComponentsInChildren<engine::Animation>())
        for (const auto& clip : a->clips)
            if (clip && a->isPlaying(clip->name)) look(clip->name);
    for (const auto* a : o.getComponentsInChildren<engine::Animator>()) look(a->currentState(0).name);
    return p;
}

struct Clothes {
    Color body, head, legs;
};

// Only the tag decides; an object with neither tag gets the last set.
Clothes clothesOf(const engine::Object& o) {
    if (o.compareTag("Zombie")) return {{0.32f, 0.40f, 0.22f, 1}, {0.45f, 0.62f, 0.35f, 1}, {0.25f, 0.22f, 0.18f, 1}};
    if (o.compareTag("Hostage")) return {{0.85f, 0.85f, 0.80f, 1}, {0.88f, 0.70f, 0.55f, 1}, {0.30f, 0.35f, 0.55f, 1}};
    return {{0.55f, 0.16f, 0.12f, 1}, {0.85f, 0.66f, 0.50f, 1}, {0.18f, 0.18f, 0.20f, 1}};
}

// Applies to a point the scale first, then the move, then `base`. The cube runs from -0.5 to 0.5,
// so `size` is the full extent: size 2 at centre 3 covers 2 to 4 on that axis.
glm::mat4 boxAt(const glm::mat4& base, Vec3 centre, Vec3 size) {
    return glm::scale(glm::translate(base, centre), size);
}
}  // namespace

// The camera as this frame sees it, worked out once in draw() and lent to drawHeldWeapon() and
// drawParticles(), so that they agree with the meshes on where the eye is.
struct SceneDraw::Frame {
    const engine::Camera* camera = nullptr;
    glm::mat4 view{1}, proj{1};
    Vec3 eye{0, 0, 0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
};

SceneDraw::SceneDraw() {
    program_ = buildProgram(kVertex, kFragment);
    auto u = [&](const char* n) { return glGetUniformLocation(program_, n); };
    // Filled by position, so this list must keep the order of loc_'s members. A name the linked
    // program doesn't use gives -1, which the glUniform calls ignore.
    loc_ = {u("model"),      u("normalTurn"), u("viewProj"),   u("color"),      u("useTexture"), u("image"),
            u("unlit"),      u("ambient"),    u("camera"),     u("lightCount"), u("lightDir"),   u("lightColor"),
            u("pointCount"), u("pointPos"),   u("pointColor"), u("pointRange"), u("fogMode"),    u("fogColor"),
            u("fogDensity"), u("fogStart"),   u("fogEnd")};
    particleProgram_ = buildProgram(kParticleVertex, kParticleFragment);
    particleViewProj_ = glGetUniformLocation(particleProgram_, "viewProj");
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    // The attribute pointers remember whichever buffer is bound when they are set, so the VBO is
    // bound before them. A vertex is 7 floats: position, then colour. The storage itself comes in
    // drawParticles().
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);

    // The unit cube the figures and the weapon are made of.
    auto cube = std::make_shared<engine::Mesh>();
    std::vector<Vec3> v;
    std::vector<engine::Vec2> uv;
    std::vector<int> tri;
    // Two faces to an axis: face 3, for example, has axis 1 and sign -0.5, the side at y = -0.5.
    // The four corners go round the square, so 0 1 2 and 0 2 3 are its two triangles.
    for (int face = 0; face < 6; ++face) {
        int axis = face / 2;
        float sign = face % 2 ? -0.5f : 0.5f;
        int base = static_cast<int>(v.size());
        for (int k = 0; k < 4; ++k) {
            float a = (k == 1 || k == 2) ? 0.5f : -0.5f, b = k >= 2 ? 0.5f : -0.5f;
            Vec3 p{0, 0, 0};
            p[axis] = sign;
            p[(axis + 1) % 3] = a;
            p[(axis + 2) % 3] = b;
            v.push_back(p);
            uv.push_back({a + 0.5f, b + 0.5f});
        }
        tri.insert(tri.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Must run before the vectors are moved into the mesh below. It leaves 36 corners, three for
    // each of the 12 triangles, for addBox() to transform.
    for (std::size_t t = 0; t < tri.size(); t += 3) {
        const Vec3 &a = v[static_cast<std::size_t>(tri[t])], &b = v[static_cast<std::size_t>(tri[t + 1])],
                   &c = v[static_cast<std::size_t>(tri[t + 2])];
        // Opposite faces run round the same way and so share the normal along the positive axis.
        // The vertex shader turns normals towards the camera, so both are lit as if facing
        // outwards.
        Vec3 n = glm::normalize(glm::cross(b - a, c - a));
        for (Vec3 p : {a, b, c}) cubeCorners_.push_back({p, n});
    }
    std::string error;
    cube->set(std::move(v), std::move(uv), std::move(tri), error);
    box_ = *upload(cube);
    // box_ now holds the GL names, so the entry goes without forget(), which would delete them.
    // Left in, it would be deleted a second time by the destructor, under the key of a mesh that
    // is gone.
    meshes_.erase(cube.get());

    // The figures: every part of every figure in one buffer, drawn at once.
    glGenVertexArrays(1, &figureVao_);
    glGenBuffers(1, &figureVbo_);
    glBindVertexArray(figureVao_);
    glBindBuffer(GL_ARRAY_BUFFER, figureVbo_);
    // Position 3, uv 2, normal 3, tint 4. The first three sit at the same locations as in
    // upload(), so one program draws both; only the figures have an array for the tint.
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
}

// Appends one box to figureVertices_, already in world space, so that many boxes can share a
// single draw call. A box adds 36 corners of 12 floats, 432 in all; the uv stays zero as figures
// have no texture.
void SceneDraw::addBox(const glm::mat4& m, Color c) {
    // The inverse transpose keeps normals square to their faces under the uneven scale of boxAt().
    // It needs a matrix that can be inverted, so no side of a box may be zero.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(m)));
    for (const Corner& k : cubeCorners_) {
        Vec3 p = Vec3(m * glm::vec4(k.position, 1));
        Vec3 n = glm::normalize(turn * k.normal);
        figureVertices_.insert(figureVertices_.end(), {p.x, p.y, p.z, 0, 0, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
}

SceneDraw::~SceneDraw() {
    forget(box_);
    glDeleteBuffers(1, &figureVbo_);
    glDeleteVertexArrays(1, &figureVao_);
    for (auto& [k, m] : meshes_) forget(m);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteProgram(particleProgram_);
    glDeleteProgram(program_);
}

// Clears the entry as well, so no deleted GL name stays behind in it.
void SceneDraw::forget(GpuMesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteVertexArrays(1, &m.vao);
    m = {};
}

// Gives the GPU copy of a mesh, made on first sight, or null when there is no mesh or it has no
// triangles; draw() skips those. The cache is keyed by the mesh's address.
const SceneDraw::GpuMesh* SceneDraw::upload(const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh || mesh->triangles().empty()) return nullptr;
    auto it = meshes_.find(mesh.get());
    // An address can be reused after a mesh dies. The weak pointer tells the two apart: if it no
    // longer locks to this very mesh, the entry is stale and is rebuilt below.
    if (it != meshes_.end() && it->second.source.lock() == mesh) return &it->second;
    if (it != meshes_.end()) {
        forget(it->second);
        meshes_.erase(it);
    }
    GpuMesh g;
    g.source = mesh;
    // Three corners of its own for every triangle, with the face's normal.
    const auto& tri = mesh->triangles();
    const auto& vs = mesh->vertices();
    std::vector<float> data;
    data.reserve(tri.size() * 8);
    // The bound leaves out one or two spare indices at the end.
    for (std::size_t t = 0; t + 2 < tri.size(); t += 3) {
        const Vec3 &a = vs[static_cast<std::size_t>(tri[t])], &b = vs[static_cast<std::size_t>(tri[t + 1])],
                   &c = vs[static_cast<std::size_t>(tri[t + 2])];
        Vec3 n = glm::cross(b - a, c - a);
        // A triangle with no area has a zero cross product, and normalizing that would give NaN;
        // it gets an upward normal instead.
        n = glm::length(n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
        for (std::size_t k = 0; k < 3; ++k) {
            auto i = static_cast<std::size_t>(tri[t + k]);
            const Vec3& p = vs[i];
            // The uv is looked up by vertex index, so a mesh that has any needs one for each
            // vertex used.
            engine::Vec2 uv = mesh->uv().empty() ? engine::Vec2{0, 0} : mesh->uv()[i];
            data.insert(data.end(), {p.x, p.y, p.z, uv.x, uv.y, n.x, n.y, n.z});
        }
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    g.vertices = static_cast<GLsizei>(data.size() / 8);
    // draw() keeps these pointers in drawList_ while later meshes are still being uploaded, so the
    // container must not move its elements when it grows.
    return &(meshes_[mesh.get()] = g);
}

GLuint SceneDraw::texture(const std::shared_ptr<engine::Texture>& t, bool* opaque) { return textures_.get(t, opaque); }

// Sets only what differs from mesh to mesh; program_, the camera, fog and lights must be set
// already. A texture of 0 means the plain colour.
void SceneDraw::drawMesh(const GpuMesh& m, const glm::mat4& model, Color color, GLuint tex, bool unlit) {
    glUniformMatrix4fv(loc_.model, 1, GL_FALSE, glm::value_ptr(model));
    // Once a draw here, not once a corner in the shader.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(loc_.normalTurn, 1, GL_FALSE, glm::value_ptr(turn));
    glUniform4f(loc_.color, color.r, color.g, color.b, color.a);
    glUniform1i(loc_.useTexture, tex != 0);
    glUniform1i(loc_.unlit, unlit);
    if (tex) glBindTexture(GL_TEXTURE_2D, tex);
    glBindVertexArray(m.vao);
    glDrawArrays(GL_TRIANGLES, 0, m.vertices);
}

SceneStats SceneDraw::draw(engine::World& world, int width, int height) {
    SceneStats stats;
    glViewport(0, 0, width, height);
    Frame f;
    f.camera = engine::Camera::mainCamera();
    auto* render = world.findSystem<engine::RenderSystem>();
    const engine::RenderSettingsState settings = render ? render->settings() : engine::RenderSettingsState{};
    // With fog on, the background takes the fog's colour, so far geometry fades into it without an
    // outline.
    Color clear = !f.camera ? kBackdropColor : settings.fog ? settings.fogColor : kSkyColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!f.camera) return stats;
    stats.camera = true;

    const engine::Transform& ct = f.camera->transform();
    f.eye = ct.position();
    f.right = ct.right();
    f.up = ct.up();
    f.forward = ct.forward();
    // The engine looks down +z with x right; the GL camera down -z.
    f.view = glm::mat4(1);
    for (int c = 0; c < 3; ++c) {
        // glm indexes column first, so this writes the camera's axes as the rows of the rotation.
        f.view[c][0] = f.right[c];
        f.view[c][1] = f.up[c];
        f.view[c][2] = -f.forward[c];
    }
    // The eye's position along each axis, negated; forward was negated already, hence the plus.
    // With the eye at z = 5 looking along +z, a point at z = 8 lands at -8 + 5 = -3, three units
    // in front of a GL camera.
    f.view[3][0] = -glm::dot(f.right, f.eye);
    f.view[3][1] = -glm::dot(f.up, f.eye);
    f.view[3][2] = glm::dot(f.forward, f.eye);
    float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
    // The limits keep the matrix finite: a near plane of 0 becomes 0.01, and the far plane stays
    // beyond the near one.
    f.proj = glm::perspective(glm::radians(std::clamp(f.camera->fieldOfView, 1.0f, 179.0f)), aspect,
                              std::max(0.01f, f.camera->nearClipPlane),
                              std::max(f.camera->nearClipPlane + 0.1f, f.camera->farClipPlane));
    glm::mat4 viewProj = f.proj * f.view;

    glEnable(GL_DEPTH_TEST);
    // The scene gets depths 0.02 to 1; the slice in front is kept for drawHeldWeapon().
    glDepthRange(kWeaponDepth, 1);
    // Meshes may be wound either way, and so are the cube's faces, so both sides are drawn.
    glDisable(GL_CULL_FACE);
    // What is wholly opaque is drawn without blending (the software renderer
    // then writes the colour instead of reading and mixing what is there).
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniformMatrix4fv(loc_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(loc_.camera, f.eye.x, f.eye.y, f.eye.z);
    glUniform3f(loc_.ambient, settings.ambientLight.r, settings.ambientLight.g, settings.ambientLight.b);
    glUniform1i(loc_.image, 0);
    glActiveTexture(GL_TEXTURE0);
    glVertexAttrib4f(3, 1, 1, 1, 1);  // meshes carry no part colours
    // The engine's enum value goes straight to the shader, which reads 1 as linear, 2 as
    // exponential and 3 as exponential squared; 0 leaves the fog out. Linear fog from 10 to 50
    // leaves half the colour at distance 30.
    glUniform1i(loc_.fogMode, settings.fog ? static_cast<int>(settings.fogMode) : 0);
    glUniform3f(loc_.fogColor, settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
    glUniform1f(loc_.fogDensity, settings.fogDensity);
    glUniform1f(loc_.fogStart, settings.fogStartDistance);
    glUniform1f(loc_.fogEnd, settings.fogEndDistance);

    std::vector<float> dirs, dirColors, points, pointColors, ranges;
    for (const engine::Light* l : world.findComponents<engine::Light>()) {
        if (!l->isActiveAndEnabled()) continue;
        Vec3 c = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        // The lists hold three floats a light, so the limit is 12: at 9 a fourth light still fits,
        // and after that further ones of the kind are passed over. Lights that aren't directional
        // are handled as point lights with a range.
        if (l->type == engine::LightType::Directional && dirs.size() < 3 * kMaxLights) {
            Vec3 d = l->transform().forward();
            dirs.insert(dirs.end(), {d.x, d.y, d.z});
            dirColors.insert(dirColors.end(), {c.x, c.y, c.z});
        } else if (l->type != engine::LightType::Directional && points.size() < 3 * kMaxLights) {
            Vec3 p = l->transform().position();
            points.insert(points.end(), {p.x, p.y, p.z});
            pointColors.insert(pointColors.end(), {c.x, c.y, c.z});
            ranges.push_back(l->range);
        }
    }
    // Sent even when zero, or the shader would go on using the lights of the frame before.
    glUniform1i(loc_.lightCount, static_cast<GLint>(dirs.size() / 3));
    if (!dirs.empty()) {
        glUniform3fv(loc_.lightDir, static_cast<GLsizei>(dirs.size() / 3), dirs.data());
        glUniform3fv(loc_.lightColor, static_cast<GLsizei>(dirs.size() / 3), dirColors.data());
    }
    glUniform1i(loc_.pointCount, static_cast<GLint>(points.size() / 3));
    if (!points.empty()) {
        glUniform3fv(loc_.pointPos, static_cast<GLsizei>(points.size() / 3), points.data());
        glUniform3fv(loc_.pointColor, static_cast<GLsizei>(points.size() / 3), pointColors.data());
        glUniform1fv(loc_.pointRange, static_cast<GLsizei>(ranges.size()), ranges.data());
    }

    // Near things first, so the software renderer shades what is hidden
    // behind them as little as it can; see-through ones last, far to near.
    drawList_.clear();
    for (engine::Renderer* r : world.findComponents<engine::Renderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const auto* holder = r->object().getComponent<engine::MeshHolder>();
        const GpuMesh* m = holder ? upload(holder->sharedMesh) : nullptr;
        if (!m) continue;
        const engine::Material* mat = r->sharedMaterial();
        Color color = mat && mat->hasProperty("_Color") ? mat->color() : Color::white();
        bool texOpaque = true;
        GLuint tex = mat && mat->hasProperty("_MainTex") ? texture(mat->mainTexture(), &texOpaque) : 0;
        // Without a texture only the colour's alpha may decide on blending, whatever the lookup
        // reported.
        if (!tex) texOpaque = true;
        bool unlit = mat && named(mat->shader, {"unlit", "particle"});
        glm::mat4 model = r->transform().localToWorld();
        // Measured to the model's origin, not to its nearest point, so the order is only
        // approximate for large meshes.
        float d = glm::length(Vec3(model[3]) - f.eye);
        const bool blend = color.a < 1 || !texOpaque;
        drawList_.push_back({color.a < 1 ? 1e9f - d : d, m, model, color, tex, unlit, blend});
    }
    std::sort(drawList_.begin(), drawList_.end(), [](const Draw& a, const Draw& b) { return a.order < b.order; });
    // The opaque ones (the figures and the held weapon are too) first, then the see-through.
    auto drawAll = [&](bool blended) {
        for (const Draw& d : drawList_)
            if (d.blend == blended) drawMesh(*d.mesh, d.model, d.color, d.texture, d.unlit);
    };
    drawAll(false);
    stats.meshes = static_cast<int>(drawList_.size());
    stats.figures = drawFigures(world);
    drawHeldWeapon(world, f);
    // Stays on for the particles too, with the blend function set near the top.
    glEnable(GL_BLEND);
    drawAll(true);
    stats.particles = drawParticles(world, f);
    glBindVertexArray(0);
    // Puts the full range back, so that what is drawn after the scene isn't squeezed into its
    // share.
    glDepthRange(0, 1);
    glDisable(GL_DEPTH_TEST);
    return stats;
}

// Stands a figure of five boxes in for each agent found. They are gathered in figureVertices_ and
// sent as one draw; the result is the number of figures.
int SceneDraw::drawFigures(engine::World& world) {
    int drawn = 0;
    figureVertices_.clear();
    for (engine::NavAgent* a : world.findComponents<engine::NavAgent>()) {
        engine::Object& o = a->object();
        const float h = std::max(0.5f, a->height()) * 0.95f, r = std::max(0.15f, a->radius());
        const engine::Transform& t = o.transform();
        // Upright: the agent's yaw only, whatever tilts its object.
        Vec3 fwd = t.forward();
        fwd.y = 0;
        // Yaw 0 faces +z, so x comes first: facing +x gives 90 degrees. An agent looking straight
        // up or down has no level direction and gets 0.
        float yaw = glm::length(fwd) > 1e-4f ? std::atan2(fwd.x, fwd.z) : 0.0f;
        glm::mat4 base = glm::rotate(glm::translate(glm::mat4(1), t.position()), yaw, Vec3(0, 1, 0));
        Posture posture = postureOf(o);
        // The turn of -90 degrees about x sends up to -z and the front to up, so the figure lies
        // on its back, raised a little off the ground. Crouching squashes the height from the
        // feet, which stay where they are.
        if (posture == Posture::Lying)
            base = glm::rotate(glm::translate(base, Vec3(0, 0.15f, 0)), glm::radians(-90.0f), Vec3(1, 0, 0));
        else if (posture == Posture::Crouching) base = glm::scale(base, Vec3(1, 0.65f, 1));
        Clothes c = clothesOf(o);
        // Shares of the height, built up from the feet at the origin. An agent of height 2 has h =
        // 1.9: legs 0.855, body 0.722, head 0.285.
        const float legH = h * 0.45f, bodyH = h * 0.38f, headH = h * 0.15f;
        addBox(boxAt(base, {-r * 0.45f, legH * 0.5f, 0}, {r * 0.7f, legH, r * 0.7f}), c.legs);
        addBox(boxAt(base, {r * 0.45f, legH * 0.5f, 0}, {r * 0.7f, legH, r * 0.7f}), c.legs);
        addBox(boxAt(base, {0, legH + bodyH * 0.5f, 0}, {r * 2.0f, bodyH, r * 1.1f}), c.body);
        addBox(boxAt(base, {0, legH + bodyH + headH * 0.55f, 0}, {r * 0.9f, headH, r * 0.9f}), c.head);
        // Arms forward, holding what it fights with.
        addBox(boxAt(base, {0, legH + bodyH * 0.75f, r * 0.9f}, {r * 2.2f, r * 0.4f, r * 1.4f}), c.body);
        ++drawn;
    }
    if (figureVertices_.empty()) return 0;
    glBindVertexArray(figureVao_);
    glBindBuffer(GL_ARRAY_BUFFER, figureVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(figureVertices_.size() * sizeof(float)),
                 figureVertices_.data(), GL_STREAM_DRAW);
    // addBox() has already put the corners in world space and the colours in the tint, so the
    // model is the identity and the colour white.
    const glm::mat4 identity(1);
    glUniformMatrix4fv(loc_.model, 1, GL_FALSE, glm::value_ptr(identity));
    const glm::mat3 turn(1);
    glUniformMatrix3fv(loc_.normalTurn, 1, GL_FALSE, glm::value_ptr(turn));
    glUniform4f(loc_.color, 1, 1, 1, 1);
    glUniform1i(loc_.useTexture, 0);
    glUniform1i(loc_.unlit, 0);
    // Twelve floats make a vertex; one figure is 5 x 36 = 180 of them.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(figureVertices_.size() / 12));
    return drawn;
}

void SceneDraw::drawHeldWeapon(engine::World& world, const Frame& f) {
    // Only the player's own camera (the rigs tag it "FPSCamera") holds the
    // weapon, and the scope's zoom hides it.
    bool own = f.camera->object().compareTag("FPSCamera");
    // The climb starts at the camera's own object, so a camera that is the player, or sits at any
    // depth beneath it, counts as the player's own.
    if (const engine::Object* player = world.findWithTag("Player"))
        for (const engine::Object* at = &f.camera->object(); at; at = at->parent()) own = own || at == player;
    if (!own || f.camera->fieldOfView < kScopedView) return;
    // Camera space to world, with z forward: a box at z = 0.50 is half a unit in front of the eye.
    glm::mat4 cam(1);
    cam[0] = glm::vec4(f.right, 0);
    cam[1] = glm::vec4(f.up, 0);
    cam[2] = glm::vec4(f.forward, 0);
    cam[3] = glm::vec4(f.eye, 1);
    // In a depth range of its own in front of the scene's: never inside a wall.
    glDepthRange(0, kWeaponDepth);
    // A rifle low on the right, its barrel towards the middle of the view (camera metres).
    const Color metal{0.28f, 0.29f, 0.31f, 1}, wood{0.50f, 0.33f, 0.18f, 1};
    // The parts overlap lengthwise so no gap shows: this one spans z 0.36 to 0.64, the barrel 0.63
    // to 0.81 and the rear piece 0.285 to 0.375.
    drawMesh(box_, boxAt(cam, {0.13f, -0.12f, 0.50f}, {0.035f, 0.045f, 0.28f}), metal, 0, false);
    drawMesh(box_, boxAt(cam, {0.13f, -0.115f, 0.72f}, {0.015f, 0.015f, 0.18f}), metal, 0, false);
    drawMesh(box_, boxAt(cam, {0.13f, -0.16f, 0.48f}, {0.028f, 0.07f, 0.03f}), wood, 0, false);
    drawMesh(box_, boxAt(cam, {0.13f, -0.14f, 0.33f}, {0.03f, 0.055f, 0.09f}), wood, 0, false);
    // Back to the scene's share of the depth range, since the see-through meshes and the particles
    // are still to come.
    glDepthRange(kWeaponDepth, 1);
}

// Draws the world's particles as squares facing the camera and returns how many. draw() calls it
// last, with blending on.
int SceneDraw::drawParticles(engine::World& world, const Frame& f) {
    auto* render = world.findSystem<engine::RenderSystem>();
    if (!render) return 0;
    particleVertices_.clear();
    int count = 0;
    glm::mat4 screen;
    for (const engine::ParticleSystem* ps : render->particleSystems().items()) {
        // The UI's effects are drawn with the screens (UiDraw), not in the world.
        if (!ps || uiFrame(ps->object(), screen)) continue;
        for (const engine::Particle& p : ps->particles()) {
            if (p.lifetime <= 0) continue;
            const Color c = particleColor(p);
            // Half the size along the camera's right and up, so each square faces the view. The
            // corners run bottom left, top left, top right, bottom right.
            Vec3 rx = f.right * (p.size * 0.5f), uy = f.up * (p.size * 0.5f);
            Vec3 q[4] = {p.position - rx - uy, p.position - rx + uy, p.position + rx + uy, p.position + rx - uy};
            for (int k : {0, 1, 2, 0, 2, 3})
                particleVertices_.insert(particleVertices_.end(), {q[k].x, q[k].y, q[k].z, c.r, c.g, c.b, c.a});
            ++count;
        }
    }
    // Leaves before the program is switched, so there is nothing to put back.
    if (!count) return 0;
    glm::mat4 viewProj = f.proj * f.view;
    glUseProgram(particleProgram_);
    glUniformMatrix4fv(particleViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    // Particles are still tested against the scene's depth but write none, so one can't cut a
    // square hole in those drawn after it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
                 particleVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, count * 6);
    // glClear obeys this mask too: left off, the next frame would start with the old depths.
    glDepthMask(GL_TRUE);
    glUseProgram(program_);
    return count;
}

}  // namespace host
