#include "screens/MapCanvasController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/PlayerR.h"
#include "screens/MapMarker.h"

engine::Handle<MapCanvasController> MapCanvasController::_instance;

ZK_PROCESS_STATE_VALUES(MapCanvasController, MapCanvasController::_instance);

void InnerMap::onCreate() { rect = getComponent<engine::CanvasRect>(); }

float InnerMap::getMapRadius() const {
    const engine::CanvasRect* r = rect.get();
    if (!r) return 0;
    const engine::Vec2 corner = r->localCorners()[0];
    return std::min(std::abs(corner.x), std::abs(corner.y));
}

void MapArrow::onCreate() { rect = getComponent<engine::CanvasRect>(); }

void MapArrow::rotate(float rotation) {
    if (engine::CanvasRect* r = rect.get()) r->setRotation(rotation);
}

void MarkerGroup::onCreate() { MarkerGroupRect = getComponent<engine::CanvasRect>(); }

void MapCanvasController::bind(engine::ClassBinder<MapCanvasController>& b) {
    b.field("playerTransform", &MapCanvasController::playerTransform);
    b.field("radarDistance", &MapCanvasController::radarDistance);
    b.field("hideOutOfRadius", &MapCanvasController::hideOutOfRadius);
    b.field("useOpacity", &MapCanvasController::useOpacity);
    b.field("maxRadarDistance", &MapCanvasController::maxRadarDistance);
    b.field("rotateMap", &MapCanvasController::rotateMap);
    b.field("scale", &MapCanvasController::scale);
    b.field("minimalOpacity", &MapCanvasController::minimalOpacity);
}

MapCanvasController* MapCanvasController::Instance() {
    if (MapCanvasController* c = _instance.get()) return c;
    engine::World* w = engine::World::currentOrNull();
    engine::Object* rig = w ? w->find("Game4(Clone)") : nullptr;
    engine::Object* canvas = rig ? rig->findChild("Canvas") : nullptr;
    engine::Object* map = canvas ? canvas->findChild("MiniMap") : nullptr;
    _instance = map ? map->getComponent<MapCanvasController>() : nullptr;
    if (!_instance) engine::Log::error("MapCanvasController: no minimap at Game4(Clone)/Canvas/MiniMap");
    return _instance.get();
}

engine::Object* MapCanvasController::findPlayer() {
    engine::World* w = engine::World::currentOrNull();
    engine::Object* tagged = w ? w->findWithTag("Player") : nullptr;
    if (!tagged) return nullptr;
    // The arm-model rig's root walks with the player but never turns: its
    // body, which the rig publishes on the profile, carries the yaw.
    if (const PlayerR* p = PlayerR::profile.get())
        if (engine::Object* body = p->playerController.get(); body && body->transform().isChildOf(tagged->transform()))
            return body;
    // The first-person body turns with the view itself.
    return tagged;
}

void MapCanvasController::onCreate() {
    // The display is a template of its own, so it cannot name the player of
    // the level: it takes the level's player rig once there is one.
    if (!playerTransform) playerTransform = findPlayer();
    mapRect = getComponent<engine::CanvasRect>();
    innerMap = getComponentInChildren<InnerMap>(true);
    if (!innerMap) engine::Log::error("InnerMap component is missing from children");
    mapArrow = getComponentInChildren<MapArrow>(true);
    if (!mapArrow) engine::Log::error("MapArrow component is missing from children");
    markerGroup = getComponentInChildren<MarkerGroup>(true);
    if (!markerGroup) engine::Log::error("MerkerGroup component is missing. It must be a child of InnerMap");
    // Children are created after their parent, so the inner map may not
    // have found its rectangle yet.
    if (InnerMap* inner = innerMap.get()) {
        if (!inner->rect) inner->rect = inner->getComponent<engine::CanvasRect>();
        innerMapRadius = inner->getMapRadius();
        showLevelMap(*inner);
    }
}

// The inner map is the level's own map seen from above ("map1" to "map5" of
// its atlas), where the atlas has it; else it keeps the scene's picture.
void MapCanvasController::showLevelMap(InnerMap& inner) {
    engine::CanvasImage* image = inner.getComponent<engine::CanvasImage>();
    if (!image || !image->atlas || !GameR::mapManager) return;
    const std::string name = "map" + std::to_string(GameR::mapManager->curMapIndex());
    if (image->atlas->has(name)) image->sprite = name;
}

void MapCanvasController::onFrame() {
    // The level builds its player rig beside the display's: by the first
    // frame it is there, or the level has none.
    if (!playerTransform) {
        playerTransform = findPlayer();
        if (!playerTransform && !toldNoPlayer_) engine::Log::error("You must specify the player transform");
        toldNoPlayer_ = !playerTransform;
    }
    const engine::Object* player = playerTransform.get();
    if (!player) return;
    const float yaw = player->transform().eulerAngles().y;
    if (rotateMap) {
        if (engine::CanvasRect* r = mapRect.get()) r->setRotation(yaw);
        if (MapArrow* a = mapArrow.get()) a->rotate(0);
    } else if (MapArrow* a = mapArrow.get()) {
        a->rotate(-yaw);
    }
}

float MapCanvasController::distanceToPlayer(engine::Vec3 position) const {
    const engine::Object* player = playerTransform.get();
    if (!player) return 0;
    const engine::Vec3 p = player->transform().position();
    return std::hypot(position.x - p.x, position.z - p.z);
}

void MapCanvasController::checkIn(MapMarker& marker) {
    const engine::Object* player = playerTransform.get();
    if (!player) return;
    if (!marker.isActive) {
        if (marker.isVisible()) marker.hide();
        return;
    }
    const float r = radarDistance * scale;
    const engine::Vec3 at = marker.getPosition();
    const float d = distanceToPlayer(at);
    float opacity = 1;
    float onMap = d;
    if (d > r) {
        if (hideOutOfRadius) {
            marker.hide();
            return;
        }
        const float far = maxRadarDistance * scale;
        if (d > far) {
            marker.hide();
            return;
        }
        onMap = r;
        if (useOpacity) {
            if (far - r <= 0) {
                engine::Log::error("Max radar distance should be bigger than radar distance");
                return;
            }
            opacity = std::max(1 - (d - r) / (far - r), minimalOpacity);
        }
    }
    if (!marker.isVisible()) marker.show();
    const engine::Vec3 p = player->transform().position();
    engine::Vec2 offset{at.x - p.x, at.z - p.z};
    const float len = std::hypot(offset.x, offset.y);
    if (len > 0) offset /= len;
    const float usable = innerMapRadius - marker.markerSize / 2;
    const float fraction = r > 0 ? onMap / r : 0;
    marker.setLocalPos(offset * usable * fraction);
    marker.setOpacity(opacity);
}

ZK_REGISTER_COMPONENT(InnerMap)
ZK_REGISTER_COMPONENT(MapArrow)
ZK_REGISTER_COMPONENT(MarkerGroup)
ZK_REGISTER_COMPONENT(MapCanvasController)
