/*
 * Checks that transforms compose through their parents, that the change count tracks world
 * placement, and that objects are found by path and sibling order. The tests build small
 * hierarchies in a world, change local or world values and compare what is read back with values
 * worked out by hand or from a matrix chain. Vectors go through one tolerant comparison, since
 * rotations leave small float errors.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

using engine::Quat;
using engine::Vec3;

namespace {

// Compares each component by itself, with an absolute tolerance of 0.0001.
void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldPlacementThroughParents) {
    engine::World w;
    auto& p = w.createObject("p");
    auto& c = w.createObject("c", &p);
    p.transform().setPosition({10, 0, 0});
    p.transform().setEulerAngles({0, 90, 0});
    p.transform().setLocalScale({2, 2, 2});
    c.transform().setLocalPosition({0, 0, 1});
    expectNear(c.transform().position(), {12, 0, 0});  // +z turned to +x, scaled by 2
    expectNear(c.transform().forward(), {1, 0, 0});

    c.transform().setPosition({10, 5, 0});
    // The world offset from the parent is (0, 5, 0). The turn about y leaves it as it is, and
    // undoing the scale of 2 gives 2.5.
    expectNear(c.transform().localPosition(), {0, 2.5f, 0});

    // Reparenting keeps the world placement, or the local one when asked.
    c.transform().setParent(nullptr, true);
    expectNear(c.transform().position(), {10, 5, 0});
    c.transform().setParent(&p.transform(), false);
    // Without a parent, local and world position were the same (10, 5, 0); passing false carries
    // those numbers over as the local position under p.
    expectNear(c.transform().localPosition(), {10, 5, 0});
}

// The kept world placement follows every change above it, and the change
// count moves exactly when the world placement may have: a reader (the
// physics sync) that kept the count must see it move after any of these.
TEST(Transform, KeptPlacementAndChangeCount) {
    engine::World w;
    auto& a = w.createObject("a");
    auto& b = w.createObject("b", &a);
    auto& c = w.createObject("c", &b);
    auto& other = w.createObject("other");
    c.transform().setLocalPosition({0, 0, 1});
    struct Case {
        const char* what;
        std::function<void()> change;
        bool moves;  // does c's count move
    };
    // The cases run in order on the same objects and build on each other. Moving a is unrelated to
    // c just because an earlier case put b under other, and the last scale changes nothing because
    // "parent scaled" already set 2. Reordering them would change the expected results.
    const Case cases[] = {
        {"grandparent moved",
         [&] {
             a.transform().setPosition({5, 0, 0});
         },
         true},
        {"grandparent turned",
         [&] {
             a.transform().setEulerAngles({0, 90, 0});
         },
         true},
        {"parent scaled",
         [&] {
             b.transform().setLocalScale({2, 2, 2});
         },
         true},
        {"itself moved",
         [&] {
             c.transform().setLocalPosition({0, 1, 1});
         },
         true},
        {"re-parented", [&] { b.transform().setParent(&other.transform(), false); }, true},
        {"new parent moved",
         [&] {
             other.transform().setPosition({0, 3, 0});
         },
         true},
        {"an unrelated object moved",
         [&] {
             a.transform().setPosition({7, 7, 7});
         },
         false},
        {"set to the same place",
         [&] {
             b.transform().setLocalScale({2, 2, 2});
         },
         false},
    };
    for (const Case& k : cases) {
        // Read (and keep) the placement, then change something.
        (void)c.transform().position();
        (void)c.transform().rotation();
        // Taken after the reads above, so the comparison covers the change alone.
        const std::uint32_t before = c.transform().changeCount();
        k.change();
        EXPECT_EQ(c.transform().changeCount() != before, k.moves) << k.what;
        // What is kept equals what the chain gives worked out afresh.
        glm::mat4 chain(1);
        // Walks from c up to the root and multiplies each parent's matrix on the left, so the
        // result is root * ... * c, with each local matrix being translate * rotate * scale.
        for (engine::Transform* t = &c.transform(); t; t = t->parent())
            chain = glm::translate(glm::mat4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                    glm::scale(glm::mat4(1), t->localScale()) * chain;
        expectNear(c.transform().position(), Vec3(chain[3]));
        // The w of 0 leaves translation out of the direction, and normalizing removes the scale.
        expectNear(c.transform().forward(), glm::normalize(Vec3(chain * glm::vec4(0, 0, 1, 0))));
        // The length of each of the first three columns is the scale along that axis.
        expectNear(c.transform().lossyScale(),
                   {glm::length(Vec3(chain[0])), glm::length(Vec3(chain[1])), glm::length(Vec3(chain[2]))});
    }
}

TEST(Transform, EulerRoundTripAndRotateAround) {
    engine::World w;
    auto& o = w.createObject("o");
    o.transform().setEulerAngles({30, 45, 10});
    expectNear(o.transform().eulerAngles(), {30, 45, 10});
    o.transform().setPosition({1, 0, 0});
    o.transform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A quarter turn about +y takes +x to -z.
    expectNear(o.transform().position(), {0, 0, -1});
    o.transform().lookAt(Vec3(0, 0, 5));
    // From (0, 0, -1) the target at (0, 0, 5) lies straight along +z.
    expectNear(o.transform().forward(), {0, 0, 1});
}

TEST(Transform, FindByPathAndSiblings) {
    engine::World w;
    auto& a = w.createObject("a");
    auto& b = w.createObject("b", &a);
    w.createObject("c", &b);
    w.createObject("d", &a);
    EXPECT_EQ(a.findChild("b/c")->name(), "c");
    EXPECT_EQ(a.findChild("b/x"), nullptr);
    EXPECT_EQ(w.find("a/b/c")->name(), "c");
    // A bare name also finds an object that is not at the root: c sits two levels down.
    EXPECT_EQ(w.find("c")->name(), "c");
    b.transform().setAsLastSibling();
    EXPECT_EQ(a.children()[0]->name(), "d");
    std::vector<std::string> names;
    for (auto* o : a.hierarchy()) names.push_back(o->name());
    // The walk goes depth first, parents before children, in sibling order, so the moved b and its
    // child c come after d.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "d", "b", "c"}));
}

}  // namespace
