/*
 * Steps a test world through road traffic and ambush triggers. The traffic cases build a pool of
 * cars on a straight path, let simulated time pass and compare how far the car got with speed
 * times time, adding a crossing, a parked block or a second car to hold it up. The ambush cases
 * put objects in a trigger's list and check when they are hidden and shown again. Objects are
 * mostly created unawake, filled in and then woken, so their components start with their settings
 * and children in place.
 */
#include <gtest/gtest.h>

#include "enemies/MonsterTrigger.h"
#include "enemies/SpawnPool.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "tests/game/GameTest.h"

namespace {

using engine::Vec3;

// Fifty frames make one second; at 5 m/s a car covers 0.1 m in each.
constexpr float kFrame = 0.02f;

class TrafficTest : public gametest::GameTest {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) w().step(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient that lands just under a whole number
    // does not lose one: 5.5 s gives 275 frames.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // A pool whose child points make the path (north along x = 0 from z = 0 to z = 200 by default), one car at
    // 5 m/s and no second one for a long time.
    SpawnPool& pool(std::vector<Vec3> points = {{0, 1, 0}, {0, 1, 100}, {0, 1, 200}}) {
        // Kept unawake until the end, because the pool needs its point children, car list and
        // ranges before it starts.
        engine::Object& o = w().createObjectUnawake("Pool");
        o.transform().setPosition({0, 0, -50});  // not on the path: the pool itself is not a point
        for (std::size_t i = 0; i < points.size(); ++i) {
            engine::Object& p = w().createObjectUnawake("Point" + std::to_string(i), &o);
            p.transform().setPosition(points[i]);
        }
        auto& sp = o.addComponent<SpawnPool>();
        sp.CarList = {engine::Resources::load<engine::Template>("Traffic/CarSedan")};
        // Equal limits leave nothing to chance, so the tests can work out positions from the time
        // alone.
        sp.minMoveSpeed = sp.maxMoveSpeed = 5;
        sp.minSpawnTimeOut = sp.maxSpawnTimeOut = 1000;
        w().wake(o);
        return sp;
    }
    // Null when fewer than k + 1 cars exist, which is also how a test sees that a car has gone.
    // Look it up again after a car may have been removed.
    CarController* car(int k = 0) {
        auto cars = w().findComponents<CarController>();
        return k < static_cast<int>(cars.size()) ? cars[k] : nullptr;
    }
    float z(CarController* c) { return c->transform().position().z; }
    engine::Object& block(const std::string& name, Vec3 at) {
        engine::Object& o = w().createObjectUnawake(name);
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setSize({2, 2, 1});
        w().wake(o);
        return o;
    }
    // A crossing whose zone for `road` spans z in [20, 24] on the pool's path.
    RoadController& crossing(RoadType road) {
        engine::Object& o = w().createObjectUnawake("Crossing");
        engine::Object& zone = w().createObjectUnawake("ZoneSouth", &o);
        zone.transform().setPosition({0, 1, 22});
        auto& box = zone.addComponent<engine::BoxCollider>();
        box.setSize({6, 4, 4});
        box.setTrigger(true);
        zone.addComponent<RoadCheck>().RoadType = road;
        auto& rc = o.addComponent<RoadController>();
        w().wake(o);
        return rc;
    }
};

TEST_F(TrafficTest, TheFirstCarComesAtOnceAndDrivesThePathToItsEnd) {
    pool();
    frames(1);
    CarController* c = car();
    ASSERT_NE(c, nullptr);
    frames(1);
    EXPECT_NEAR(c->transform().position().x, 0, 1e-3f);
    const float start = z(c);
    seconds(2);
    // 2 s at 5 m/s is 10 m; the margin allows for about three frames of travel.
    EXPECT_NEAR(z(c) - start, 10, 0.3f);
    seconds(40);  // 200 m at 5 m/s, but the car's driving time is 30 s
    EXPECT_EQ(car(), nullptr);
}

TEST_F(TrafficTest, APathOfOnePointFailsAndSpawnsNothing) {
    // Must exist before the pool wakes, so that it catches the failure message.
    engine::LogCapture log;
    pool({{5, 1, 0}});
    frames(2);
    // The pool's own object is removed too, not just left without cars.
    EXPECT_EQ(w().find("Pool"), nullptr);
    EXPECT_EQ(car(), nullptr);
    EXPECT_TRUE(log.containsPart("Init Car Move Path Fail !"));
}

TEST_F(TrafficTest, ACarWaitsAtRedAndMovesOnWhenItsRoadTurnsGreen) {
    crossing(RoadType::V);  // V starts red
    pool();
    // Unhindered, the car would be near 40 m by now, well past the zone's end at 24.
    seconds(8);  // 22 m: inside the zone
    CarController* c = car();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->CheckRoadPause);
    const float held = z(c);
    seconds(10);
    EXPECT_FLOAT_EQ(z(c), held);  // still red at 18 s
    // 23.5 s in all, which leaves about half a second of driving after the release, some 2.5 m
    // against the 1 m asked for below.
    seconds(5.5f);                // V green at 20 s, released at 23 s
    EXPECT_FALSE(c->CheckRoadPause);
    EXPECT_GT(z(c), held + 1);
}

TEST_F(TrafficTest, ACarPassesAGreenCrossing) {
    crossing(RoadType::H);  // H starts green
    pool();
    seconds(8);
    CarController* c = car();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->CheckRoadPause);
    // Beyond the far edge at 24, so the car went through rather than merely not yet being stopped.
    EXPECT_GT(z(c), 30);
}

TEST_F(TrafficTest, ACarStopsBehindAnotherCarAndNotForOtherObstacles) {
    pool();
    // Differs from the later wall only in name and place; both come from the same helper.
    engine::Object& parked = block("CarParked", {0, 1, 20});
    seconds(6);
    CarController* c = car();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->CheckCarPause);
    const float stopped = z(c);
    EXPECT_LT(stopped, 20);
    // A wall now stands where the ray ends: it changes nothing, the car stays put.
    w().destroy(parked);
    // Put up before another frame runs, so the car never gets a step with a clear road between the
    // two obstacles.
    block("Wall", {0, 1, stopped + 3.4f});
    seconds(1);
    EXPECT_TRUE(c->CheckCarPause);
    EXPECT_FLOAT_EQ(z(c), stopped);
    w().destroy(*w().find("Wall"));
    seconds(1);
    EXPECT_FALSE(c->CheckCarPause);
    EXPECT_GT(z(c), stopped + 1);
}

// The pool's car starts behind at 9 m/s. The front car's target speed has to climb to nearly that
// value while it stays ahead.
TEST_F(TrafficTest, ACarBehindTakesTheSpeedOfTheOneInFrontAndUrgesItOn) {
    engine::Object& o = w().createObjectUnawake("Front");
    o.transform().setPosition({0, 1, 0});
    auto& front = o.addComponent<CarController>();
    o.setName("CarFront");
    o.addComponent<engine::BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
    o.addComponent<engine::RigidBody>().setKinematic(true);
    auto path = std::make_shared<std::vector<Vec3>>(std::vector<Vec3>{{0, 1, 12}, {0, 1, 300}});
    front.Init(3, 2, 100, path);
    w().wake(o);
    SpawnPool& sp = pool({{0, 1, 0}, {0, 1, 300}});
    // Replaces the helper's 5 before any frame has run, so the first car already gets 9.
    sp.minMoveSpeed = sp.maxMoveSpeed = 9;
    seconds(4);
    CarController* back = nullptr;
    // Both cars are found here, so the one made by hand is ruled out by its address.
    for (auto* c : w().findComponents<CarController>())
        if (c != &front) back = c;
    ASSERT_NE(back, nullptr);
    EXPECT_GT(front.targetSpeed, 8.9f);
    EXPECT_LT(z(back), z(&front));
}

// ---- Ambushes ----

class AmbushTest : public TrafficTest {};

TEST_F(AmbushTest, TheTrapHidesItsObjectsAndThePlayerRevealsThemOnce) {
    engine::Object& enemy = w().createObject("Enemy");
    engine::Object& trap = w().createObjectUnawake("Trap");
    auto& box = trap.addComponent<engine::BoxCollider>();
    box.setSize({4, 4, 4});
    box.setTrigger(true);
    // Filled before the wake, since the enemy must be hidden by the end of the first frame.
    trap.addComponent<MonsterTrigger>().npcsToTrigger = {&enemy};
    w().wake(trap);
    frames(1);
    EXPECT_FALSE(enemy.activeSelf());

    struct Case {
        const char* tag;
        bool reveals;
    };
    // The player has to come last: revealing removes the trap, and the other two tags must meet it
    // while it still stands.
    for (const Case& c : {Case{"Gangsters", false}, Case{"Untagged", false}, Case{"Player", true}}) {
        SCOPED_TRACE(c.tag);
        engine::Object& who = w().createObjectUnawake(c.tag);
        who.setTag(c.tag);
        who.transform().setPosition({0, 0, 0});
        who.addComponent<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        who.addComponent<engine::RigidBody>().setKinematic(true);
        w().wake(who);
        frames(2);
        EXPECT_EQ(enemy.activeSelf(), c.reveals);
        EXPECT_EQ(w().find("Trap") == nullptr, c.reveals);
        // Clears the visitor out of the box, so the next tag is tested alone.
        w().destroy(who);
        frames(1);
    }
}

TEST_F(AmbushTest, AnEmptyOrHeadlessListDoesNothingAndTheTriggerStays) {
    engine::Object& enemy = w().createObject("Enemy");
    engine::Object& gone = w().createObject("Gone");
    engine::Object& trap = w().createObjectUnawake("Trap");
    auto& box = trap.addComponent<engine::BoxCollider>();
    box.setSize({4, 4, 4});
    box.setTrigger(true);
    auto& mt = trap.addComponent<MonsterTrigger>();
    mt.npcsToTrigger = {&gone, &enemy};
    w().wake(trap);
    // Done before the first frame, so the trigger finds its first entry already gone when it comes
    // to hide the list. The live second entry is then left alone as well.
    w().destroyImmediate(gone);
    frames(1);
    EXPECT_TRUE(enemy.activeSelf());  // the first entry is missing: nothing hidden
    engine::Object& player = w().createObjectUnawake("P");
    player.setTag("Player");
    player.addComponent<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    player.addComponent<engine::RigidBody>().setKinematic(true);
    w().wake(player);
    frames(2);
    // Even the player's entry does not use the trap up in this state.
    EXPECT_NE(w().find("Trap"), nullptr);
}

TEST_F(AmbushTest, AnItemTrapRevealsOnEveryUse) {
    engine::Object& a = w().createObject("A");
    engine::Object& b = w().createObject("B");
    engine::Object& item = w().createObjectUnawake("Chest");
    item.addComponent<MonsterItemTrap>().npcsToTrigger = {&a, &b};
    w().wake(item);
    frames(1);
    EXPECT_FALSE(a.activeSelf() || b.activeSelf());
    item.sendMessage("ActivateObject");
    EXPECT_TRUE(a.activeSelf() && b.activeSelf());
    // Hidden again by hand, so that the second message has something to reveal; no frame runs in
    // between, so the message takes effect at once.
    a.setActive(false);
    item.sendMessage("ActivateObject");
    EXPECT_TRUE(a.activeSelf());
    EXPECT_NE(w().find("Chest"), nullptr);
}

}  // namespace
