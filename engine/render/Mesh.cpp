/*
 * Holds checked mesh data, loads it from JSON and gives each holder a private copy on demand. The
 * loader checks the shape of the file first, then passes the lists to the same setter that code
 * uses, so both routes go through one set of geometry rules. A holder starts with a mesh that
 * others may share and clones it the first time a changeable one is asked for.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/data/JsonReader.h"

namespace engine {

namespace {

bool finite(float v) { return std::isfinite(v); }

}  // namespace

// Returns the first broken rule as text, or an empty string when the data is valid. Empty texture
// coordinates are allowed, and so is a mesh with nothing in it.
std::string Mesh::problem(const std::vector<Vec3>& vertices, const std::vector<Vec2>& uv,
                          const std::vector<int>& triangles) {
    if (vertices.size() > kMaxVertices) return "more than " + std::to_string(kMaxVertices) + " vertices";
    if (triangles.size() > kMaxIndices) return "more than " + std::to_string(kMaxIndices) + " triangle indices";
    if (!uv.empty() && uv.size() != vertices.size())
        return std::to_string(uv.size()) + " texture coordinates for " + std::to_string(vertices.size()) + " vertices";
    if (triangles.size() % 3 != 0)
        return "triangle index count " + std::to_string(triangles.size()) + " is not a multiple of three";
    for (const Vec3& v : vertices)
        if (!finite(v.x) || !finite(v.y) || !finite(v.z)) return "a vertex is not finite";
    for (const Vec2& t : uv)
        if (!finite(t.x) || !finite(t.y)) return "a texture coordinate is not finite";
    for (int i : triangles)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size())
            return "triangle index " + std::to_string(i) + " is out of range (" + std::to_string(vertices.size()) +
                   " vertices)";
    return {};
}

bool Mesh::set(std::vector<Vec3> vertices, std::vector<Vec2> uv, std::vector<int> triangles, std::string& error) {
    std::string why = problem(vertices, uv, triangles);
    if (!why.empty()) {
        error = why;
        return false;
    }
    // Nothing is moved in until the check has passed, so a refused call leaves the old mesh
    // intact.
    vertices_ = std::move(vertices);
    uv_ = std::move(uv);
    triangles_ = std::move(triangles);
    return true;
}

bool Mesh::setUv(std::vector<Vec2> uv, std::string& error) {
    // The new coordinates are checked against the stored vertices, so their count must match; an
    // empty list passes and removes the coordinates.
    std::string why = problem(vertices_, uv, triangles_);
    if (!why.empty()) {
        error = why;
        return false;
    }
    uv_ = std::move(uv);
    return true;
}

std::shared_ptr<Mesh> Mesh::clone() const {
    auto m = std::make_shared<Mesh>(*this);
    m->name = name + " (Instance)";
    return m;
}

namespace {

using Json = JsonReader::Json;

// A list of fixed-size number tuples ([[x, y, z], ...]) into `out`.
template <class V, int N>
bool tuples(const Json& j, const char* key, std::size_t limit, std::vector<V>& out, std::string& error) {
    // A missing key is fine and leaves the output empty. This test must precede the lookup below,
    // since indexing a const JSON object with an absent key is undefined.
    if (!j.contains(key)) return true;
    const Json& list = j[key];
    if (!list.is_array()) {
        error = std::string("\"") + key + "\" must be a list";
        return false;
    }
    // The limit is tested before reserve(), so an oversized list is refused without allocating for
    // it.
    if (list.size() > limit) {
        error = std::string("\"") + key + "\" has more than " + std::to_string(limit) + " entries";
        return false;
    }
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        V v{};
        bool ok = e.is_array() && e.size() == N;
        // The loop stops at the first bad component, and a tuple of the wrong length never enters
        // it, so no index runs past the element.
        for (int c = 0; ok && c < N; ++c) {
            const Json& n = e[static_cast<std::size_t>(c)];
            const std::optional<float> f = JsonReader::toFloat(n);
            ok = f.has_value();
            if (ok) v[c] = *f;
        }
        if (!ok) {
            error = std::string("\"") + key + "\"[" + std::to_string(i) + "] must be " + std::to_string(N) + " numbers";
            return false;
        }
        out.push_back(v);
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::fromJson(const std::string& path, const std::string& text, std::string& error) {
    // The one reader's parse: malformed text, a key given twice or a hostile
    // depth is refused here as in every other data file.
    Json j;
    try {
        j = JsonReader::parse(text);
    } catch (const DataError& e) {
        error = e.what();
        return nullptr;
    }
    if (!j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    // A misspelt key such as "uvs" fails the load instead of quietly giving a mesh without texture
    // coordinates.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "vertices" && it.key() != "uv" && it.key() != "triangles") {
            error = "unknown key \"" + it.key() + "\"";
            return nullptr;
        }
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<int> triangles;
    if (!tuples<Vec3, 3>(j, "vertices", kMaxVertices, vertices, error) ||
        !tuples<Vec2, 2>(j, "uv", kMaxVertices, uv, error))
        return nullptr;
    if (j.contains("triangles")) {
        const Json& list = j["triangles"];
        if (!list.is_array() || list.size() > kMaxIndices) {
            error = "\"triangles\" must be a list of at most " + std::to_string(kMaxIndices) + " indices";
            return nullptr;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Json& n = list[i];
            // A number written as 1.0 is refused, since it parses as a float. An unsigned value
            // too large for int64 comes out negative and fails the first test. This bounds the
            // index by the general vertex limit only; with 3 vertices an index of 5 gets through
            // here and is refused by set().
            if (!n.is_number_integer() || n.get<std::int64_t>() < 0 ||
                n.get<std::int64_t>() >= static_cast<std::int64_t>(kMaxVertices)) {
                error = "\"triangles\"[" + std::to_string(i) + "] must be a vertex index";
                return nullptr;
            }
            triangles.push_back(static_cast<int>(n.get<std::int64_t>()));
        }
    }
    auto m = std::make_shared<Mesh>();
    m->path = path;
    m->name = assetName(path);
    if (!m->set(std::move(vertices), std::move(uv), std::move(triangles), error)) return nullptr;
    return m;
}

namespace {
const bool registered = addResourceKind<Mesh>("mesh", {".mesh.json"}, &Mesh::fromJson);
}  // namespace

// ---- MeshHolder ---------------------------------------------------------------

ZK_REGISTER_COMPONENT(MeshHolder)

void MeshHolder::bind(ClassBinder<MeshHolder>& b) { b.field("mesh", &MeshHolder::sharedMesh); }

// Clearing the flag makes the next mesh() call clone the new mesh, so edits don't reach its other
// users.
void MeshHolder::setSharedMesh(std::shared_ptr<Mesh> m) {
    sharedMesh = std::move(m);
    owned_ = false;
}

// The first call swaps the shared mesh for a clone, or for a new empty mesh if there was none;
// later calls return that same copy, so edits add up. The holder keeps ownership: the raw pointer
// can dangle once setSharedMesh() replaces the mesh.
Mesh* MeshHolder::mesh() {
    if (!owned_) {
        if (sharedMesh) sharedMesh = sharedMesh->clone();
        else {
            sharedMesh = std::make_shared<Mesh>();
            sharedMesh->name = "Mesh";
        }
        owned_ = true;
    }
    return sharedMesh.get();
}

}  // namespace engine
