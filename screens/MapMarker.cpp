/*
 * Gives the object it sits on an image on the minimap, and gives the map controller the calls to
 * show, hide, move and fade it. Each frame settles isActive first and then passes the marker to
 * checkIn, which reads that flag and calls back into the methods here. The image is held by
 * handle, and the methods that use it do nothing when none was made.
 */
#include "screens/MapMarker.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/ShotHit.h"
#include "screens/MapCanvasController.h"

namespace {
constexpr std::string_view kDeadTag = "GangstersDeath";

// An empty role, or one that is not a ShotTarget, counts as alive, so leaving g1 and g2 unset
// keeps the marker on.
bool dead(const engine::Handle<engine::Component>& role) {
    const auto* target = dynamic_cast<const ShotTarget*>(role.get());
    return target && target->Dead();
}
}  // namespace

void MapMarker::bind(engine::ClassBinder<MapMarker>& b) {
    b.field("g2", &MapMarker::g2);
    b.field("g1", &MapMarker::g1);
    b.field("markerAtlas", &MapMarker::markerAtlas);
    b.field("markerSprite", &MapMarker::markerSprite);
    b.field("markerSize", &MapMarker::markerSize);
}

void MapMarker::onCreate() {
    if (markerSprite.empty()) engine::Log::error(" Please, specify the marker sprite.");
    MapCanvasController* map = MapCanvasController::Instance();
    MarkerGroup* group = map ? map->markerGroup.get() : nullptr;
    // Without a minimap there is nowhere to put the image: none is made, and
    // the tracked enemy is left alone.
    if (!group) return;
    engine::Object& o = world().createObject("Marker", &group->object());
    auto& rect = o.addComponent<engine::CanvasRect>();
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {markerSize, markerSize};
    o.transform().setLocalScale({1, 1, 1});
    auto& image = o.addComponent<engine::CanvasImage>();
    image.atlas = markerAtlas;
    image.sprite = markerSprite;
    markerImage = &image;
    // Starts hidden at the centre of the group; checkIn shows it on the first frame that finds the
    // object within reach of the map.
    o.setActive(false);
}

void MapMarker::onFrame() {
    if (dead(g1) || dead(g2)) isActive = false;
    // Every enemy line retags its body at death; a corpse is off the radar.
    if (object().tag() == kDeadTag) isActive = false;
    MapCanvasController* map = MapCanvasController::Instance();
    if (!map) return;
    map->checkIn(*this);
    if (engine::CanvasImage* image = markerImage.get())
        if (auto* rect = image->getComponent<engine::CanvasRect>()) rect->setRotation(0);
}

// The image hangs below the marker group and not below this object, so it would stay on the map if
// it were not destroyed here.
void MapMarker::onDestroy() {
    if (engine::CanvasImage* image = markerImage.get()) world().destroy(image->object());
}

engine::Vec3 MapMarker::getPosition() const { return transform().position(); }

bool MapMarker::isVisible() const {
    const engine::CanvasImage* image = markerImage.get();
    return image && image->object().activeSelf();
}

void MapMarker::show() {
    if (engine::CanvasImage* image = markerImage.get()) image->object().setActive(true);
}

void MapMarker::hide() {
    if (engine::CanvasImage* image = markerImage.get()) image->object().setActive(false);
}

void MapMarker::setLocalPos(engine::Vec2 position) {
    if (engine::CanvasImage* image = markerImage.get())
        if (auto* rect = image->getComponent<engine::CanvasRect>()) rect->anchoredPosition = position;
}

void MapMarker::setOpacity(float a) {
    if (engine::CanvasImage* image = markerImage.get()) image->color = {1, 1, 1, a};
}

ZK_REGISTER_COMPONENT(MapMarker)
