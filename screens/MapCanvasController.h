#pragma once
// The minimap: a round radar in a corner of the heads-up display, on the
// canvas of the level's game rig ("Game4(Clone)/Canvas/MiniMap"). Each
// tracked enemy carries a MapMarker whose image sits in the marker group,
// placed by the enemy's offset from the player in the ground plane (height
// never counts); the arrow, or with rotateMap the whole map, turns by the
// player's yaw.
//
// Distances are world metres; positions on the map are canvas units. A
// marker within radarDistance sits at d / radarDistance of the usable radius
// (the inner map's radius less half the marker); farther ones are hidden, or
// with hideOutOfRadius off sit on the rim, fading down to minimalOpacity
// until maxRadarDistance, beyond which they are hidden.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class CanvasRect;
}
class MapMarker;

// The round inner map; its rectangle gives the radius.
class InnerMap : public engine::Component {
    ZK_COMPONENT(InnerMap, engine::Component)
public:
    engine::Handle<engine::CanvasRect> rect;  // its own
    void onCreate() override;
    // Half the shorter side of its rectangle, canvas units.
    float getMapRadius() const;
};

// The arrow that shows the player's heading.
class MapArrow : public engine::Component {
    ZK_COMPONENT(MapArrow, engine::Component)
public:
    engine::Handle<engine::CanvasRect> rect;  // its own
    void onCreate() override;
    // Degrees counter-clockwise.
    void rotate(float rotation);
};

// The container of the marker images, below the inner map.
class MarkerGroup : public engine::Component {
    ZK_COMPONENT(MarkerGroup, engine::Component)
public:
    engine::Handle<engine::CanvasRect> MarkerGroupRect;  // its own
    void onCreate() override;
};

class MapCanvasController : public engine::Component {
    ZK_COMPONENT(MapCanvasController, engine::Component)
public:
    // The player whose place and yaw the map follows; when the scene names
    // none, the level's player rig (the object tagged "Player"; of the
    // arm-model rig its body), taken when the minimap is created or on its
    // first frame with the rig in the level.
    engine::Handle<engine::Object> playerTransform;
    float radarDistance = 10;     // metres at the rim of the inner map
    bool hideOutOfRadius = true;  // hide markers beyond radarDistance
    bool useOpacity = true;       // fade markers between the two distances
    float maxRadarDistance = 10;  // metres: the farthest a marker shows (hiding off)
    bool rotateMap = false;       // turn the map with the player instead of the arrow
    float scale = 1;              // factor on both distances
    float minimalOpacity = 0.3f;  // the faintest a fading marker gets

    engine::Handle<engine::CanvasRect> mapRect;  // its own
    engine::Handle<InnerMap> innerMap;
    engine::Handle<MapArrow> mapArrow;
    engine::Handle<MarkerGroup> markerGroup;
    float innerMapRadius = 0;  // canvas units

    // The controller at "Game4(Clone)/Canvas/MiniMap", found on first use;
    // nullptr (and an error line) when the level has none.
    static MapCanvasController* Instance();

    static void bind(engine::ClassBinder<MapCanvasController>& b);
    void onCreate() override;
    void onFrame() override;

    // Places or hides one marker.
    void checkIn(MapMarker& marker);
    // Ground-plane distance from the player, metres.
    float distanceToPlayer(engine::Vec3 position) const;
    void showLevelMap(InnerMap& inner);

    static engine::Handle<MapCanvasController> _instance;

private:
    static engine::Object* findPlayer();
    bool toldNoPlayer_ = false;  // the missing player is logged once, not every frame
};
