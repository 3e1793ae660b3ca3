/*
 * Checks that ShiftUV moves a mesh's texture coordinates once, by a fixed or a random offset on
 * each axis, and only on a mesh of its own. Each parameter row scripts the numbers Random will
 * give, so the outcome is exact. Two objects start with one shared mesh, which shows that the
 * shift leaves the other user alone. A separate test covers an object with no mesh at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "game/ShiftUV.h"

using engine::Vec2;

namespace {

// A unit square with its corners at the ends of the texture range, so each vertex's shift is easy
// to read off.
std::shared_ptr<engine::Mesh> quad() {
    auto m = std::make_shared<engine::Mesh>();
    m->name = "Quad";
    std::string error;
    EXPECT_TRUE(m->set({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                       {0, 2, 1, 0, 3, 2}, error));
    return m;
}

// Differs from the draws in all the rows below, so meeting it means the scripted draws before it
// were used up.
constexpr float kSentinel = 0.55f;

struct Shift {
    const char* name;
    // A set flag makes the axis take its offset from Random instead of from the matching field
    // below.
    bool randomU, randomV;
    float uOffset, vOffset;
    std::vector<float> draws;  // what Random gives, in order
    Vec2 expected;
};

// The scripted draws are global to Random, so they are cleared after each row; leftovers would
// reach the next test.
class ShiftUVTest : public ::testing::TestWithParam<Shift> {
protected:
    void TearDown() override { engine::Random::clearScript(); }

    // An inactive mesh object with its ShiftUV, sharing `mesh`.
    engine::Object& crate(const std::shared_ptr<engine::Mesh>& mesh, const Shift& s) {
        engine::Object& o = world.createObjectUnawake("Crate");
        o.addComponent<engine::MeshHolder>().setSharedMesh(mesh);
        ShiftUV& shift = o.addComponent<ShiftUV>();
        shift.random_U = s.randomU;
        shift.random_V = s.randomV;
        shift.U_Offset = s.uOffset;
        shift.V_Offset = s.vOffset;
        // Switched off before waking, which holds back the component's creation until the test
        // turns the object on.
        o.setActive(false);
        world.wake(o);
        return o;
    }

    engine::World world;
};

TEST_P(ShiftUVTest, MovesEveryCoordinateOnceWhenCreated) {
    const Shift& s = GetParam();
    auto shared = quad();
    // A second user of the same mesh, there to be compared at the end.
    engine::Object& wall = world.createObject("Wall");
    wall.addComponent<engine::MeshHolder>().setSharedMesh(shared);
    engine::Object& o = crate(shared, s);
    for (float d : s.draws) engine::Random::scriptFloats({d});
    // Queued last, behind exactly as many draws as the row has random axes.
    engine::Random::scriptFloats({kSentinel});

    world.step(0.1f);
    EXPECT_EQ(o.getComponent<engine::MeshHolder>()->sharedMesh, shared) << "not created while inactive";
    o.setActive(true);  // created now
    world.step(0.1f);
    // Off and on again must not count as a new creation. If it did, the \"fixed\" row would end at
    // 0.5 instead of 0.25.
    o.setActive(false);
    o.setActive(true);
    world.step(0.1f);

    engine::MeshHolder* holder = o.getComponent<engine::MeshHolder>();
    // The object has to own its mesh by now; the shared one can then serve as the unshifted
    // original in the comparison below.
    ASSERT_TRUE(holder->ownsMesh());
    const std::vector<Vec2> before = shared->uv();
    const std::vector<Vec2>& after = holder->sharedMesh->uv();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_FLOAT_EQ(after[i].x, before[i].x + s.expected.x) << i;
        EXPECT_FLOAT_EQ(after[i].y, before[i].y + s.expected.y) << i;
    }
    EXPECT_EQ(shared->uv()[0], Vec2(0, 0)) << "the shared mesh and the wall stay as they were";
    EXPECT_EQ(wall.getComponent<engine::MeshHolder>()->sharedMesh, shared);
    // One draw too many would already have taken the sentinel, and one too few would give a
    // leftover draw here.
    EXPECT_EQ(engine::Random::value(), kSentinel) << "one draw per random axis, none more";
}

// In \"randomU\" the draw of 0.7 replaces the 0.25 while V keeps its fixed 0.5. In \"randomV\" the
// 9 is ignored in favour of 0.3. With both random, U draws first and gets 0.2, then V gets 0.9.
INSTANTIATE_TEST_SUITE_P(Offsets, ShiftUVTest,
                         ::testing::Values(Shift{"fixed", false, false, 0.25f, 0, {}, {0.25f, 0}},
                                           Shift{"randomU", true, false, 0.25f, 0.5f, {0.7f}, {0.7f, 0.5f}},
                                           Shift{"randomV", false, true, 0.1f, 9, {0.3f}, {0.1f, 0.3f}},
                                           Shift{"randomBoth", true, true, 0.4f, 0.4f, {0.2f, 0.9f}, {0.2f, 0.9f}}),
                         [](const ::testing::TestParamInfo<Shift>& info) { return std::string(info.param.name); });

TEST(ShiftUVWithoutMesh, WarnsAndChangesNothing) {
    // Must exist before the component is added, or the warning would be logged unseen.
    engine::LogCapture log;
    engine::World world;
    world.createObject("Bare").addComponent<ShiftUV>();
    EXPECT_TRUE(log.contains("ShiftUV on Bare: the object has no mesh"));
}

}  // namespace
