#pragma once
// A triangle mesh as a renderer draws it: vertex positions, one texture
// coordinate per vertex, and triangles of three vertex indices each.
//
// Objects draw a mesh through their MeshHolder, which shares it with every
// other holder of the same asset until mesh() asks for its own copy. Mesh
// files are JSON (Name.mesh.json):
//     { "vertices": [[-0.5, -0.5, 0], [0.5, -0.5, 0], [0.5, 0.5, 0]],
//       "uv": [[0, 0], [1, 0], [1, 1]],
//       "triangles": [0, 2, 1] }
// "uv" and "triangles" may be left out (no texture coordinates, no faces).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Resource.h"

namespace engine {

class Mesh : public Resource {
public:
    // Larger meshes are refused, so a hostile file cannot ask for gigabytes.
    static constexpr std::size_t kMaxVertices = 1u << 20;
    static constexpr std::size_t kMaxIndices = 3u << 20;

    std::string name;

    const std::vector<Vec3>& vertices() const { return vertices_; }
    // Empty, or exactly one per vertex.
    const std::vector<Vec2>& uv() const { return uv_; }
    // Three vertex indices per triangle, each below the vertex count.
    const std::vector<int>& triangles() const { return triangles_; }

    // Replaces the whole mesh. False, with why in `error` and the mesh as it
    // was, when the parts do not fit together (a uv count other than 0 or the
    // vertex count, a triangle list not in threes, an index out of range,
    // a number that is not finite, more than the limits above).
    bool set(std::vector<Vec3> vertices, std::vector<Vec2> uv, std::vector<int> triangles, std::string& error);
    // Replaces the texture coordinates; the same rules (false leaves them).
    bool setUv(std::vector<Vec2> uv, std::string& error);

    // A copy for one holder, named "<name> (Instance)".
    std::shared_ptr<Mesh> clone() const;

    static std::shared_ptr<Mesh> fromJson(const std::string& path, const std::string& text, std::string& error);

private:
    static std::string problem(const std::vector<Vec3>& vertices, const std::vector<Vec2>& uv,
                               const std::vector<int>& triangles);

    std::vector<Vec3> vertices_;
    std::vector<Vec2> uv_;
    std::vector<int> triangles_;
};

// The mesh an object draws.
class MeshHolder : public Component {
    ZK_COMPONENT(MeshHolder, Component)
public:
    // Data field "mesh": {"resource": "Meshes/Quad"}. Shared with every other
    // holder of that asset: a change to it shows on all of them.
    std::shared_ptr<Mesh> sharedMesh;

    static void bind(ClassBinder<MeshHolder>& b);

    void setSharedMesh(std::shared_ptr<Mesh> m);
    // This holder's own copy, made on first use (a holder without a mesh gets
    // a new empty "Mesh"); from then on sharedMesh is that copy too.
    Mesh* mesh();
    bool ownsMesh() const { return owned_; }

private:
    bool owned_ = false;
};

}  // namespace engine
