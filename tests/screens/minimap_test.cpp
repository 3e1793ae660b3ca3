// The minimap on the authored layout: markers around the player, the
// heading, dead gangsters, and a level without a minimap.
#include <gtest/gtest.h>

#include <cmath>

#include "HudTest.h"
#include "enemies/GangsterS.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"
#include "screens/AdjustMinMap.h"
#include "screens/MapCanvasController.h"
#include "screens/MapMarker.h"

namespace hudtest {
namespace {

// Checks where enemy markers land on the minimap, how opaque they are drawn, when they hide, and
// how the map or its arrow turns with the player. An arm body stands at (10, 1, 20) before a case
// starts; most cases place enemies near it, step the world so the markers update, then read a
// marker's image. The map, layout and arm body come from the base fixture, and cases change them
// in place.
class MinimapTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        spawnArmBody({10, 1, 20}, 0);
    }
    // A tracked enemy at that world position.
    MapMarker& enemy(engine::Vec3 at) {
        engine::Object& o = w().createObject("Enemy");
        o.transform().setPosition(at);
        auto& g = o.addComponent<GangsterS>();
        auto& m = o.addComponent<MapMarker>();
        m.g1 = &g;
        m.markerSprite = "marker";
        return m;
    }
    // Dereferences the image unchecked, so use it only once a step has made the image and while a
    // minimap exists.
    engine::CanvasRect& rectOf(MapMarker& m) { return *m.markerImage->getComponent<engine::CanvasRect>(); }
    // Half the marker comes off the radius so that a marker on the rim still lies wholly inside:
    // radius 100 and marker size 20 leave 90.
    float usable(const MapMarker& m) const { return map->innerMapRadius - m.markerSize / 2; }
};

TEST_F(MinimapTest, MarkersSitByGroundOffsetAndFadeOnTheRimWhenNotHidden) {
    ASSERT_GT(map->innerMapRadius, 0);
    struct Case {
        const char* name;
        engine::Vec3 offset;  // from the player
        bool hide;            // hideOutOfRadius
        float maxDistance;
        bool visible;
        float fraction;  // of the usable radius, along the offset's ground direction
        float opacity;
    } cases[] = {
        {"on the player", {0, 0, 0}, true, 10, true, 0, 1},
        {"half way east", {5, 0, 0}, true, 10, true, 0.5f, 1},
        {"height never counts", {0, 30, -8}, true, 10, true, 0.8f, 1},
        {"beyond the radar, hiding", {0, 0, 10.5f}, true, 10, false, 0, 0},
        {"beyond the radar, fading", {-15, 0, 0}, false, 20, true, 1, 0.5f},
        {"near the far edge, never below the floor", {0, 0, 19.5f}, false, 20, true, 1, 0.3f},
        {"beyond the far edge", {0, 0, 21}, false, 20, false, 0, 0},
    };
    const engine::Vec3 player{10, 1, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map->hideOutOfRadius = c.hide;
        map->maxRadarDistance = c.maxDistance;
        MapMarker& m = enemy(player + c.offset);
        steps();
        EXPECT_EQ(m.isVisible(), c.visible);
        if (c.visible) {
            const engine::Vec2 ground{c.offset.x, c.offset.z};
            const float len = std::hypot(ground.x, ground.y);
            // On the player the length is 0, and dividing by it would give NaN instead of the
            // centre.
            const engine::Vec2 dir = len > 0 ? ground / len : engine::Vec2{0, 0};
            const engine::Vec2 at = rectOf(m).anchoredPosition;
            EXPECT_NEAR(at.x, dir.x * usable(m) * c.fraction, 1e-3);
            EXPECT_NEAR(at.y, dir.y * usable(m) * c.fraction, 1e-3);
            EXPECT_NEAR(m.markerImage->color.a, c.opacity, 1e-4);
        }
        w().destroy(m.object());
        steps();
    }
}

TEST_F(MinimapTest, TheArrowOrTheWholeMapTurnsWithTheHeadingAndMarkersStayUpright) {
    MapMarker& m = enemy({10, 1, 25});
    for (float yaw : {0.0f, 90.0f, 135.0f}) {
        SCOPED_TRACE(yaw);
        armBody->transform().setEulerAngles({0, yaw, 0});
        map->rotateMap = false;
        steps();
        // The remainder makes equal headings compare equal: at yaw 90 an arrow at -90 or at 270
        // passes.
        EXPECT_NEAR(std::remainder(map->mapArrow->rect->rotation() + yaw, 360.0f), 0, 1e-3);
        map->rotateMap = true;
        steps();
        EXPECT_NEAR(std::remainder(map->mapRect->rotation() - yaw, 360.0f), 0, 1e-3);
        EXPECT_NEAR(map->mapArrow->rect->rotation(), 0, 1e-3);
        EXPECT_NEAR(rectOf(m).rotation(), 0, 1e-3);
    }
}

TEST_F(MinimapTest, ADeadGangstersMarkerHidesForGood) {
    MapMarker& m = enemy({12, 1, 20});
    steps();
    ASSERT_TRUE(m.isVisible());
    m.getComponent<GangsterS>()->gState = GangsterStateS::Die;
    steps();
    EXPECT_FALSE(m.isVisible());
    EXPECT_FALSE(m.isActive);
    // Reviving the state by hand shows that hiding is latched: the marker does not come back with
    // a living state.
    m.getComponent<GangsterS>()->gState = GangsterStateS::Idle;
    steps();
    EXPECT_FALSE(m.isVisible());
    // Its image goes with the enemy.
    engine::Handle<engine::CanvasImage> image = m.markerImage;
    w().destroy(m.object());
    steps();
    EXPECT_FALSE(image);
}

TEST_F(MinimapTest, WithoutAMinimapAMarkerMakesNoImageAndTheEnemyStays) {
    w().destroy(*layout);
    steps();
    // Cleared before the enemy is created, so the marker finds no map to put an image on.
    MapCanvasController::_instance = {};
    MapMarker& m = enemy({12, 1, 20});
    engine::Handle<engine::Object> tracked = &m.object();
    steps(3);
    EXPECT_TRUE(tracked);
    EXPECT_FALSE(m.markerImage);
    EXPECT_EQ(w().find("Marker"), nullptr);
}

TEST_F(MinimapTest, TheMinimapScalesWithTheScreenHeight) {
    engine::Device::setScreenSize(1600, 960);
    engine::Object& o = w().createObjectUnawake("MiniMap2");
    auto& rect = o.addComponent<engine::CanvasRect>();
    o.addComponent<AdjustMinMap>().rect = &rect;
    // The sizes are read right after this call with no step between, so the screen size and the
    // rect must be set before it.
    w().wake(o);
    EXPECT_EQ(AdjustMinMap::minMap.get(), &o);
    EXPECT_NEAR(rect.sizeDelta.x, 380, 1e-4);
    EXPECT_NEAR(rect.sizeDelta.y, 380, 1e-4);
    EXPECT_NEAR(rect.anchoredPosition.x, -20, 1e-4);
    EXPECT_NEAR(rect.anchoredPosition.y, -410, 1e-4);
}

}  // namespace
}  // namespace hudtest
