/*
 * Steps a small world by hand and checks where level props end up: lifts, platforms, fans, gun
 * displays, a breakable, a turntable and a water surface. Most tests make the object unawake, fill
 * in its component's fields and the objects it points to, and only then wake it, so that start-up
 * code finds the set-up complete. Expected positions and angles then follow from the speed and the
 * number of steps run. The gun displays share one process-wide flag, which their test has to put
 * back.
 */
#include <gtest/gtest.h>

#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "player/AutoRotateObject.h"
#include "player/BreakableObject.h"
#include "player/FanRotate.h"
#include "player/MovingPlatform.h"
#include "player/WaterSimple.h"
#include "tests/game/GameTest.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60;  // one 60-per-second frame: a step of `speed` metres

class WorldObjectsTest : public gametest::GameTest {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) w().step(kFrame);
    }
    // For objects that need no fields set before they wake, such as the end points of a lift. The
    // world owns the object; the reference holds until it is destroyed.
    engine::Object& at(const std::string& name, Vec3 p) {
        engine::Object& o = w().createObject(name);
        o.transform().setPosition(p);
        return o;
    }
    // The object stays unawake on return. The caller sets the fields and then passes it to
    // w().wake(); values that start-up reads must be in place by then.
    template <class T>
    T& with(const std::string& name, Vec3 p) {
        engine::Object& o = w().createObjectUnawake(name);
        o.transform().setPosition(p);
        T& t = o.addComponent<T>();
        return t;
    }
};

TEST_F(WorldObjectsTest, AnElevatorShuttlesBetweenItsLowPointAndItsStart) {
    auto& e = with<MovingElevator>("Elevator", {0, 10, 0});
    e.pointB = &at("Bottom", {0, 2, 0});
    // At 0.1 m a frame the 8 m between 10 and 2 take about 80 frames, so the 400 frames below hold
    // roughly two and a half round trips.
    e.speed = 0.1f;
    w().wake(e.object());
    std::vector<float> ys;
    // Both start beyond the travel on the wrong side, so the first sample replaces them.
    float low = 100, high = -100;
    for (int i = 0; i < 400; ++i) {
        frames(1);
        const float y = e.transform().position().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // Up one step first, then down to the bottom point and back up to the start, over and over.
    EXPECT_NEAR(low, 2, 0.2f);
    EXPECT_NEAR(high, 10.1f, 0.05f);
}

TEST_F(WorldObjectsTest, AnElevatorBelowItsLowPointRisesToItsStart) {
    auto& e = with<MovingElevator>("Elevator", {0, 1, 0});
    e.pointB = &at("Bottom", {0, 2, 0});
    // Starts at 1, under the low point at 2, and heading further down. Three frames of 0.05 m
    // can't reach 2, so the change to direction 1 has to come from being below the point, not from
    // arriving at it.
    e.direction = -1;
    e.speed = 0.05f;
    w().wake(e.object());
    frames(3);
    EXPECT_GT(e.transform().position().y, 1);
    EXPECT_EQ(e.direction, 1);
}

TEST_F(WorldObjectsTest, APlatformMovesDiagonallyAndTurnsOnlyPastItsEnds) {
    struct Case {
        float z;
        int direction, after;  // direction before and after one frame
    };
    // Between the ends at z 0 and 10 either direction is kept; at -1 the platform must turn to +1
    // and at 11 to -1.
    const Case cases[] = {{5, 1, 1}, {5, -1, -1}, {-1, -1, 1}, {11, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.z << " going " << c.direction);
        auto& p = with<MovingPlatform>("Platform", {0, 0, c.z});
        p.pointA = &at("A", {0, 0, 0});
        p.pointB = &at("B", {0, 0, 10});
        p.direction = c.direction;
        p.speed = 0.05f;
        w().wake(p.object());
        frames(1);
        EXPECT_EQ(p.direction, c.after);
        const Vec3 q = p.transform().position();
        EXPECT_NEAR(q.x, -(q.z - c.z), 1e-4f);  // x falls as z rises
        EXPECT_NEAR(std::abs(q.z - c.z), 0.05f, 0.01f);
        // Every case reuses the same three names, so they go at once; otherwise find("A") and
        // find("B") could return the last case's objects.
        for (auto* o : {&p.object(), w().find("A"), w().find("B")}) w().destroyImmediate(*o);
    }
}

TEST_F(WorldObjectsTest, FansTurnAboutTheirOwnAxes) {
    auto& f2 = with<FanRotate2>("Fan2", {0, 0, 0});
    f2.m_Speed = 90;
    auto& f3 = with<FanRotate3>("Fan3", {0, 0, 0});
    f3.m_Speed = 90;
    auto& f1 = with<FanRotate1>("Fan1", {0, 0, 0});
    f1.factor = 45;
    w().wake(f2.object());
    w().wake(f3.object());
    w().wake(f1.object());
    // With a factor of 45 the speed set at waking lies between the factor and twice the factor, so
    // the test checks a range and not one value.
    EXPECT_GE(f1.m_Speed, 45);
    EXPECT_LE(f1.m_Speed, 90);
    // At 90 degrees a second, one second is a quarter turn, which brings the forward vector
    // exactly onto another axis. The first fan turns 45 to 90 degrees, so its up vector's dot
    // product with world up is at most about 0.71.
    for (int i = 0; i < 50; ++i) w().step(0.02f);                                 // one second of physics steps
    EXPECT_NEAR(glm::dot(f2.transform().forward(), -engine::kUp), 1, 1e-3f);      // right axis: nose down
    EXPECT_NEAR(glm::dot(f3.transform().forward(), engine::kRight), 1, 1e-3f);    // up axis: nose right
    EXPECT_NEAR(glm::dot(f1.transform().forward(), engine::kForward), 1, 1e-3f);  // forward axis: nose stays
    EXPECT_LT(glm::dot(f1.transform().up(), engine::kUp), 0.99f);
}

TEST_F(WorldObjectsTest, OneSwitchStopsEveryWeaponDisplay) {
    auto& a = with<WeaponRotation>("GunA", {0, 0, 0});
    auto& b = with<WeaponRotation>("GunB", {1, 0, 0});
    w().wake(a.object());
    w().wake(b.object());
    frames(15);
    const engine::Quat ra = a.transform().rotation(), rb = b.transform().rotation();
    // w is the cosine of half the angle turned: below 0.99 means more than about 16 degrees, so
    // the displays were really turning before the flag stops them.
    EXPECT_LT(std::abs(ra.w), 0.99f);
    WeaponRotation::bRotation = false;
    frames(15);
    EXPECT_EQ(a.transform().rotation(), ra);
    EXPECT_EQ(b.transform().rotation(), rb);
    // The flag is static and would stay off for later tests in the same process; the reset brings
    // back its starting value.
    engine::ProcessState::resetAll();
    EXPECT_TRUE(WeaponRotation::bRotation);
}

TEST_F(WorldObjectsTest, ABreakableGoesOnlyWhenBrokenAndItsParticlesAreGone) {
    auto& b = with<BreakableObject>("Vase", {0, 0, 0});
    // Added before the wake, because the breakable has its particle system by the time waking
    // ends, as the check below shows.
    auto& ps = b.object().addComponent<engine::ParticleSystem>();
    w().wake(b.object());
    EXPECT_EQ(b.breakParticles.get(), &ps);
    frames(30);
    EXPECT_NE(w().find("Vase"), nullptr);  // never broken by itself
    // Three live particles hold the vase in the world even once it is broken. Only after clear()
    // does the next frame remove it.
    ps.emit(3);
    b.broken = true;
    frames(1);
    EXPECT_NE(w().find("Vase"), nullptr);
    ps.clear();
    frames(1);
    EXPECT_EQ(w().find("Vase"), nullptr);
}

TEST_F(WorldObjectsTest, HeldObjectsAndThrownObjects) {
    engine::Object& parent = at("Parent", {3, 0, 0});
    engine::Object& held = w().createObjectUnawake("Held", &parent);
    held.addComponent<KeepPos>();
    w().wake(held);
    // Moved after waking, so the return to zero has to come from the frames and not from start-up.
    held.transform().setLocalPosition({1, 1, 1});
    auto& thrown = with<Move>("Thrown", {0, 0, 0});
    thrown.moveSpeed = 6;
    w().wake(thrown.object());
    // Sixty frames make one second, so 6 m/s gives z = 6; the tolerance of 0.15 allows for one
    // frame of 0.1 m more or less.
    frames(60);
    EXPECT_EQ(held.transform().localPosition(), Vec3(0));
    EXPECT_NEAR(thrown.transform().position().z, 6, 0.15f);
}

TEST_F(WorldObjectsTest, ATurntableTurnsWhileOnAndEachStartReversesIt) {
    auto& t = with<AutoRotateObject>("Turntable", {0, 0, 0});
    w().wake(t.object());
    EXPECT_GE(t.speed, 40);
    EXPECT_LE(t.speed, 60);
    // Waking picks a speed from 40 to 60. Fixing it at 60 makes each run of 30 frames worth 30
    // degrees.
    t.speed = 60;
    frames(30);
    EXPECT_NEAR(t.transform().eulerAngles().y, 0, 1e-3f);  // off until tapped
    struct Case {
        bool on;
        float yaw;  // after half a second more
    };
    // The first start turns to -30, the stop holds it there, and the second start runs the other
    // way, back to 0.
    const Case cases[] = {{true, -30}, {false, -30}, {true, 0}};
    for (const Case& c : cases) {
        t.Toggle();
        EXPECT_EQ(t.rotating, c.on);
        frames(30);
        float yaw = t.transform().eulerAngles().y;
        // Brings an angle such as 330 to -30, so that it compares with the signed values in the
        // table.
        if (yaw > 180) yaw -= 360;
        EXPECT_NEAR(yaw, c.yaw, 0.5f);
    }
}

TEST_F(WorldObjectsTest, TheWaterSurfaceScrollsItsTwoWaveLayers) {
    engine::Object& o = w().createObjectUnawake("Water");
    auto mat = std::make_shared<engine::Material>();
    mat->setVector("WaveSpeed", {19, 9, -16, -7});
    mat->setFloat("_WaveScale", 0.5f);
    o.addComponent<engine::Renderer>().setSharedMaterial(mat);
    o.addComponent<WaterSimple>();
    w().wake(o);
    while (w().clock().time < 2 - 1e-6) frames(1);
    const double t = w().clock().time;
    // Subtracting the floor keeps negative values in 0..1 too. At t = 2 the x offset is 19 * 0.5 *
    // 2 / 20 = 0.95, while z comes to -0.8 and wraps to 0.2.
    const auto frac = [](double v) { return static_cast<float>(v - std::floor(v)); };
    const engine::Vec4 off = mat->getVector("_WaveOffset");
    EXPECT_NEAR(off.x, frac(19 * 0.5 * t / 20), 1e-3f);
    EXPECT_NEAR(off.z, frac(-16 * 0.5 * t / 20), 1e-3f);  // wrapped into 0..1
    // glm indexes the column first, so [3] is the translation: the first layer's matrix carries
    // the offset's x and the second's carries its w.
    const glm::mat4 m1 = mat->getMatrix("_WaveMatrix"), m2 = mat->getMatrix("_WaveMatrix2");
    EXPECT_FLOAT_EQ(m1[0][0], 2);
    EXPECT_FLOAT_EQ(m2[1][1], 0.9f);
    EXPECT_FLOAT_EQ(m1[3][0], off.x);
    EXPECT_FLOAT_EQ(m2[3][1], off.w);
}

TEST_F(WorldObjectsTest, APrefabRootLetsGoOfItsChildrenAndGoes) {
    engine::Object& root = w().createObjectUnawake("Root");
    root.transform().setPosition({5, 0, 0});
    engine::Object& a = w().createObject("A", &root);
    a.transform().setLocalPosition({1, 0, 0});
    root.addComponent<RemovePrefabRoot>().children = {&a};
    w().wake(root);
    frames(1);
    EXPECT_EQ(w().find("Root"), nullptr);
    ASSERT_NE(w().find("A"), nullptr);
    EXPECT_EQ(a.parent(), nullptr);
    // The child keeps its place in the world when let go: the root's 5 plus its local 1 gives 6,
    // now with no parent.
    EXPECT_NEAR(a.transform().position().x, 6, 1e-4f);
}

}  // namespace
