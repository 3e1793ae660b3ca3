#pragma once
// A minimap marker, on a tracked enemy: when created it makes its image
// ("Marker") in the minimap's marker group; each frame the controller
// places it, and it stays upright while the map turns. A tracked sniper
// gangster that dies hides its marker for good. Without a minimap no image
// is made and the enemy is left alone.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Atlas;
class CanvasImage;
}  // namespace engine

class MapMarker : public engine::Component {
    ZK_COMPONENT(MapMarker, engine::Component)
public:
    // The tracked gangsters' roles (shot targets: GangsterNew, GangsterS); may be empty.
    engine::Handle<engine::Component> g2;
    engine::Handle<engine::Component> g1;
    std::shared_ptr<engine::Atlas> markerAtlas;
    std::string markerSprite;  // the image's sprite in markerAtlas
    float markerSize = 10;     // canvas units
    bool isActive = true;      // false once a tracked gangster has died
    engine::Handle<engine::CanvasImage> markerImage;

    static void bind(engine::ClassBinder<MapMarker>& b);
    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

    engine::Vec3 getPosition() const;
    bool isVisible() const;
    void show();
    void hide();
    void setLocalPos(engine::Vec2 position);
    // White with alpha `a`.
    void setOpacity(float a);
};
