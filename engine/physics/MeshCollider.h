#pragma once
// A static triangle mesh collider, for level geometry: `vertices` in the
// object's local space and `indices`, three per triangle. Faces are hit from
// both sides. A mesh never joins a dynamic body's shape; below a rigid body
// it rides along as its own static shape.
//
// Bad data (a count not a multiple of three, an index out of range) is
// reported once with the object's name, and the collider then has no
// triangles: nothing hits it.
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
    ZK_COMPONENT(MeshCollider, Collider)
public:
    // Data fields: "vertices" (list of Vec3), "indices" (list of int).
    static void bind(ClassBinder<MeshCollider>& b);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Replaces the mesh; false (and the mesh unchanged) when the data is bad.
    bool setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    int triangleCount() const { return valid() ? static_cast<int>(indices_.size() / 3) : 0; }

    void appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

protected:
    std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale) const override;
    bool canJoinBody() const override { return false; }

private:
    // Why the data is bad, or empty when it is fine.
    static std::string problem(const std::vector<Vec3>& vertices, const std::vector<int>& indices);
    bool valid() const { return problem(vertices_, indices_).empty(); }

    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
