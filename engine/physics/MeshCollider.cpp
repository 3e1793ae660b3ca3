/*
 * Turns a vertex and index list into a Bullet triangle mesh and also hands it out as world-space
 * triangles. setMesh() checks new data before taking it, and buildShape() checks again, because
 * the bound fields refer to the arrays directly. Each shape holds its own scaled copy, so later
 * changes to the component's arrays do not disturb a shape in use.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine {

ZK_REGISTER_COMPONENT(MeshCollider)

namespace {

// The triangle arrays must outlive Bullet's view of them, so the shape owns them.
struct MeshStorage {
    MeshStorage(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const Vec3& scale)
        : points(vertices.size() * 3), triangles(indices) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            // The scale is baked into the copied points, so a different scale needs a new shape.
            Vec3 v = vertices[i] * scale;
            points[i * 3] = v.x;
            points[i * 3 + 1] = v.y;
            points[i * 3 + 2] = v.z;
        }
        // Bullet keeps raw pointers into both vectors, with strides in bytes, so neither may be
        // resized once this view exists.
        arrays = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(triangles.size() / 3), triangles.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(vertices.size()), points.data(), static_cast<int>(3 * sizeof(btScalar)));
    }
    std::vector<btScalar> points;
    std::vector<int> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
};

// The base order matters: MeshStorage is constructed first, since Bullet reads the triangles to
// build its tree in the constructor, and destroyed last, so the arrays outlive the shape.
class MeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    MeshShape(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const Vec3& scale)
        : MeshStorage(vertices, indices, scale), btBvhTriangleMeshShape(arrays.get(), true) {}
};

}  // namespace

void MeshCollider::bind(ClassBinder<MeshCollider>& b) {
    b.field("vertices", &MeshCollider::vertices_).field("indices", &MeshCollider::indices_);
}

// Returns the first fault found, or an empty string for a usable mesh. An empty mesh passes.
std::string MeshCollider::problem(const std::vector<Vec3>& vertices, const std::vector<int>& indices) {
    if (indices.size() % 3 != 0) return Log::join("index count ", indices.size(), " is not a multiple of 3");
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size())
            return Log::join("index ", i, " is ", indices[i], ", outside 0 to ", vertices.size() - 1);
    for (const Vec3& v : vertices)
        if (!isFinite(v)) return "a vertex is not a finite number";
    return {};
}

// On bad data the previous mesh and shape stay as they were, and false is returned after logging.
bool MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    if (std::string why = problem(vertices, indices); !why.empty()) {
        Log::error(Log::join("MeshCollider on ", object().name(), ": ", why));
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::buildShape(const Vec3& scale) const {
    // Bad data yields an empty shape instead of null, so the caller still gets an object to work
    // with.
    if (std::string why = problem(vertices_, indices_); !why.empty()) {
        Log::error(Log::join("MeshCollider on ", object().name(), ": ", why, "; it has no triangles"));
        return std::make_unique<btEmptyShape>();
    }
    // Having no triangles is not an error, so this case logs nothing.
    if (indices_.empty()) return std::make_unique<btEmptyShape>();
    return std::make_unique<MeshShape>(vertices_, indices_, scale);
}

void MeshCollider::appendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    if (!valid()) return;
    glm::mat4 m = transform().localToWorld();
    // Taken before adding vertices, so the mesh's index 0 maps to its own first vertex: with 50
    // vertices present, index 2 becomes 52.
    int base = static_cast<int>(vertices.size());
    for (const Vec3& v : vertices_) vertices.push_back(Vec3(m * glm::vec4(v, 1)));
    for (int i : indices_) indices.push_back(base + i);
}

}  // namespace engine
