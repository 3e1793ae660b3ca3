/*
 * Checks that a mesh read from JSON text is taken whole or refused with an exact reason, and that
 * holders share one mesh until one asks for its own. The first tests hand text straight to
 * Mesh::fromJson. The last goes through real files: its fixture writes a mesh and a template into
 * a temporary folder, points the process-wide asset folder there and empties the resource cache,
 * then undoes this afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/io/Files.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// A unit square cut into two triangles along the diagonal from corner 0 to corner 2. Each uv pair
// equals its corner's x and y and differs from the others, so a shifted entry shows.
const char* kQuad = R"({"vertices": [[0, 0, 0], [1, 0, 0], [1, 1, 0], [0, 1, 0]],
                        "uv": [[0, 0], [1, 0], [1, 1], [0, 1]],
                        "triangles": [0, 2, 1, 0, 3, 2]})";

TEST(MeshTest, ReadsMeshFiles) {
    std::string error;
    auto m = Mesh::fromJson("Meshes/Quad", kQuad, error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->name, "Quad");
    ASSERT_EQ(m->uv().size(), 4u);
    EXPECT_EQ(m->uv()[2], Vec2(1, 1));
    EXPECT_EQ(m->vertices()[3], Vec3(0, 1, 0));
    EXPECT_EQ(m->triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    auto bare = Mesh::fromJson("Meshes/Points", R"({"vertices": [[0, 0, 0]]})", error);
    ASSERT_TRUE(bare) << error;
    EXPECT_TRUE(bare->uv().empty());
}

TEST(MeshTest, RefusesMeshesWhosePartsDoNotFit) {
    struct Case {
        const char* text;
        const char* why;
    };
    // Each text breaks one rule, and the reason is compared word for word. 1e39 is a valid JSON
    // number but lies beyond the largest float, about 3.4e38. With one vertex, 0 is the last valid
    // index: 1 fails the range check, while -1 and 0.5 are refused as no index at all.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"vertices": [[0, 0, 0]], "uvs": []})", "unknown key \"uvs\""},
        {R"({"vertices": [[0, 0]]})", "\"vertices\"[0] must be 3 numbers"},
        {R"({"vertices": [[0, 0, "1"]]})", "\"vertices\"[0] must be 3 numbers"},
        {R"({"vertices": [[0, 0, 1e39]]})", "\"vertices\"[0] must be 3 numbers"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0]], "uv": [[0, 0]]})", "1 texture coordinates for 2 vertices"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0]})", "triangle index count 2 is not a multiple of three"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "triangle index 1 is out of range (1 vertices)"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, -1]})", "\"triangles\"[2] must be a vertex index"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 0.5]})", "\"triangles\"[2] must be a vertex index"},
        {R"({"vertices": {"a": 1}})", "\"vertices\" must be a list"},
        // A key given twice is refused, not read as the last one.
        {R"({"vertices": [[0, 0, 0]], "vertices": [[1, 1, 1]]})", "vertices: duplicate key"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left by the one before cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(Mesh::fromJson("Meshes/Bad", c.text, error)) << c.text;
        EXPECT_EQ(error, c.why) << c.text;
    }
}

TEST(MeshTest, BadTextureCoordinatesLeaveTheMeshAsItWas) {
    std::string error;
    auto m = Mesh::fromJson("Meshes/Quad", kQuad, error);
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->setUv({{0, 0}}, error));
    EXPECT_EQ(error, "1 texture coordinates for 4 vertices");
    // The count fits here; the NaN is what gets the list refused. The first three pairs equal the
    // stored ones, so corner 3 is the one that shows whether the list was taken.
    EXPECT_FALSE(m->setUv({{0, 0}, {1, 0}, {1, 1}, {0, std::nanf("")}}, error));
    EXPECT_EQ(m->uv()[3], Vec2(0, 1));
    EXPECT_TRUE(m->setUv({}, error)) << "a mesh may have no texture coordinates";
}

// Holders read their mesh from data: one asset, shared until a holder asks
// for its own copy.
class MeshDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("mesh-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "resources" / "Meshes");
        std::ofstream(dir / "resources" / "Meshes" / "Quad.mesh.json") << kQuad;
        std::ofstream(dir / "resources" / "Crates.template.json") << R"({"name": "Crates", "children": [
            {"name": "A", "components": [{"type": "MeshHolder", "fields": {"mesh": {"resource": "Meshes/Quad"}}}]},
            {"name": "B", "components": [{"type": "MeshHolder", "fields": {"mesh": {"resource": "Meshes/Quad"}}}]}]})";
        Files::setAssetDir(dir);
        // Drops whatever was loaded before the folder changed, so the loads in the test read the
        // files just written.
        Resources::clearCache();
    }
    void TearDown() override {
        Resources::clearCache();
        Files::setAssetDir({});
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    World world;
};

TEST_F(MeshDataTest, HoldersShareTheAssetUntilOneAsksForItsOwnCopy) {
    auto crates = Resources::load<Template>("Crates");
    ASSERT_TRUE(crates);
    Object& root = instantiate(*crates);
    MeshHolder* a = root.findChild("A")->getComponent<MeshHolder>();
    MeshHolder* b = root.findChild("B")->getComponent<MeshHolder>();
    ASSERT_TRUE(a && b && a->sharedMesh);
    EXPECT_EQ(a->sharedMesh, b->sharedMesh);
    EXPECT_EQ(a->sharedMesh->uv().size(), 4u);

    // The first call copies the asset and puts the copy in sharedMesh too, so code that reads
    // sharedMesh afterwards sees the holder's own mesh.
    Mesh* own = a->mesh();
    EXPECT_TRUE(a->ownsMesh());
    EXPECT_EQ(own->name, "Quad (Instance)");
    EXPECT_EQ(a->mesh(), own) << "one copy, made once";
    EXPECT_EQ(a->sharedMesh.get(), own);
    std::string error;
    ASSERT_TRUE(own->setUv({{5, 5}, {5, 5}, {5, 5}, {5, 5}}, error));
    EXPECT_EQ(b->sharedMesh->uv()[0], Vec2(0, 0)) << "the other holder keeps the asset";
    EXPECT_EQ(Resources::load<Mesh>("Meshes/Quad")->uv()[0], Vec2(0, 0));

    // Taking a shared mesh again gives up the copy; own must not be used past this line.
    a->setSharedMesh(b->sharedMesh);
    EXPECT_FALSE(a->ownsMesh());
    MeshHolder& empty = world.createObject("Empty").addComponent<MeshHolder>();
    EXPECT_EQ(empty.mesh()->name, "Mesh");
    EXPECT_TRUE(empty.mesh()->vertices().empty());
}

}  // namespace
