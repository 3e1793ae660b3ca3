/*
 * Sets up a small level for tests and gives them enemies to place and shots to deliver. The build
 * step lays down floor, wall, navigation mesh, named point sets, level rig and player, and returns
 * handles to the player's parts. The spawn helpers give their enemies the same two tags that the
 * build step puts on the player and its aim point, so those strings must stay in step.
 */
#include "Arena.h"

#include <string>

#include "enemies/Terrorist.h"
#include "enemies/ZombieQ.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameR.h"
#include "game/MapManagerR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "modes/GamePlayR.h"

namespace arena {

using engine::Object;
using engine::Vec3;

namespace {

// Three points A, B, C give an object named after the set at A, with children "P1" at B and "P2"
// at C. An empty list creates no object at all. Positions are set in world space, so the parent's
// place does not shift them.
void addPoints(engine::World& world, Object& map, const std::string& set, const std::vector<Vec3>& points) {
    if (points.empty()) return;
    // The set's object is itself the first point.
    Object& root = world.createObject(set, &map);
    root.transform().setPosition(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        world.createObject("P" + std::to_string(i), &root).transform().setPosition(points[i]);
}

}  // namespace

Arena build(engine::World& world, const Layout& layout) {
    Object& ground = world.createObject("Ground");
    // Half the box's height of 1 below zero, so the floor's top face lies at y = 0, the height of
    // the layout's default points.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<engine::BoxCollider>().setSize({60, 1, 60});
    Object& wall = world.createObject("Wall");
    wall.transform().setPosition(layout.wallAt);
    wall.addComponent<engine::BoxCollider>().setSize(layout.wallSize);
    // Comes after the floor and wall so that both colliders exist when the mesh is built.
    world.createObject("Nav").addComponent<engine::NavMeshSurface>().build();

    Object& points = world.createObject("Points");
    points.setTag("GenerateGangstersPoints");
    // With no map manager the points go under "Map1".
    const int map = GameR::mapManager ? GameR::mapManager->GetCurMapIndex() : 1;
    Object& onMap = world.createObject("Map" + std::to_string(map), &points);
    addPoints(world, onMap, "FreePoint", layout.freePoints);
    addPoints(world, onMap, "HidePoint", layout.hidePoints);
    addPoints(world, onMap, "BombBreak", layout.bombPoints);
    addPoints(world, onMap, "DestroyObjPos", layout.destroyPoints);
    for (std::size_t k = 0; k < layout.vantages.size(); ++k) {
        const Vantage& v = layout.vantages[k];
        Object& pos = world.createObject("Pos" + std::to_string(k), &onMap);
        addPoints(world, pos, "FreePoint", v.freePoints);
        addPoints(world, pos, "TopPoint", v.topPoints);
        addPoints(world, pos, "HidePoint", v.hidePoints);
        // Wrapped as a one-point list, so "Medical" itself stands at the spot and has no children.
        addPoints(world, pos, "Medical", {v.medical});
    }

    // The rig's bootstrap would start a level of its own (clearing every
    // gangster the tests place); the arena's tests start what they need.
    if (auto rig = engine::Resources::load<engine::Template>("GamePlay")) {
        Object& games = engine::instantiate(*rig);
        for (GamePlayR* g : games.getComponentsInChildren<GamePlayR>(true)) g->bGame = true;
    }

    Arena a;
    Object& player = world.createObject("Player");
    player.setTag("Player");
    player.setLayer(8);
    player.transform().setPosition(layout.player);
    Object& aim = world.createObject("Aim", &player);
    aim.setTag("TowardTo");
    // Local to the player, so the aim point moves with it.
    aim.transform().setLocalPosition({0, layout.aimHeight, 0});
    a.player = player;
    a.aim = aim;
    a.damage = player.addComponent<DamageRecorder>();
    return a;
}

std::shared_ptr<engine::Template> terroristTemplate(bool m4) {
    return engine::Resources::load<engine::Template>(m4 ? "Enemies/TerroristM4" : "Enemies/TerroristAK47");
}

Terrorist& spawnTerrorist(engine::World& /*world*/, Vec3 pos, float yawDegrees, bool m4) {
    Object& o = engine::instantiate(*terroristTemplate(m4), pos, engine::quatFromEuler({0, yawDegrees, 0}));
    Terrorist& t = *o.getComponent<Terrorist>();
    // The same flag picks the template and the weapon type, which keeps the two in agreement.
    t.SetGType(m4 ? GType::GTM4 : GType::GTAK47);
    t.SetPlayerTag("Player");
    t.SetTowardTag("TowardTo");
    return t;
}

ZombieQ& spawnZombie(const char* templateName, Vec3 pos) {
    auto t = engine::Resources::load<engine::Template>(std::string("Enemies/") + templateName);
    ZombieQ& z = *engine::instantiate(*t, pos, engine::Quat(1, 0, 0, 0)).getComponent<ZombieQ>();
    z.SetPlayerTag("Player");
    z.SetTowardTag("TowardTo");
    return z;
}

// With no manager or no selected gun the shot carries zero power but keeps its head flag.
ShotHit gunShot(bool head) {
    const WeaponR* w = GameR::weaponManager ? GameR::weaponManager->GetCurSelectWeapon() : nullptr;
    if (!w) return {0, head};
    return {w->attackPower(), head, w->attackPower2, w->LV};
}

// The search goes up through the parents, so striking a child such as a head reaches the target
// above it. True means a target was found, not that it lost health.
bool shoot(Object& collider, bool head) {
    ShotTarget* target = collider.getComponentInParent<ShotTarget>();
    if (target) target->TakeShot(gunShot(head));
    return target != nullptr;
}

ZK_REGISTER_COMPONENT(DamageRecorder)

}  // namespace arena
