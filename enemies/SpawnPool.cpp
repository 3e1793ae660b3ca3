/*
 * Runs street traffic: a pool sends out cars along a path, the cars keep behind one another, and
 * lights hold them at a crossing. SpawnPool reads the path from the objects below it and creates a
 * random car after each random gap. A car drives only while both of its pause flags are clear: its
 * own ray check sets CheckCarPause, and RoadController sets CheckRoadPause through the RoadCheck
 * zones. The path is one shared list, while speed and lifetime belong to the single car.
 */
#include "enemies/SpawnPool.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"

using namespace engine::literals;

using engine::Time;
using engine::Vec3;

namespace {

constexpr float kReachDistance = 1;  // metres from a path point that count as there
constexpr float kGreenTime = 20, kChangeTime = 3;

bool startsWithCarAnyCase(std::string_view name) {
    // Shorter names are rejected first, so the three reads below stay inside the string.
    if (name.size() < 3) return false;
    return std::tolower(static_cast<unsigned char>(name[0])) == 'c' &&
           std::tolower(static_cast<unsigned char>(name[1])) == 'a' &&
           std::tolower(static_cast<unsigned char>(name[2])) == 'r';
}

}  // namespace

// ---- Cars ----

void CarController::bind(engine::ClassBinder<CarController>& b) {
    // The name must match the one onStart passes to startRoutine.
    b.method("RaycastCheck", &CarController::RaycastCheck);
    b.field("moveSpeed", &CarController::moveSpeed);
    b.field("raycastLength", &CarController::raycastLength);
    b.field("raycastUpdateTime", &CarController::raycastUpdateTime);
    b.field("destroyTime", &CarController::destroyTime);
}

// Must run before onStart, which saves moveSpeed as the car's own cruising speed. The path is
// shared with the pool, not copied.
void CarController::Init(float rayLength, float speed, float lifetime, std::shared_ptr<const std::vector<Vec3>> path) {
    raycastLength = rayLength;
    moveSpeed = speed;
    destroyTime = lifetime;
    pathList = std::move(path);
}

void CarController::onStart() {
    startSpeed = moveSpeed;
    HandPathIndex();
    InitRaycastPoint();
    startRoutine("RaycastCheck"_name);
}

// Moves the aim to the next path point and returns false when there is none. With three points,
// the first call places the car on point 0 and aims at 1, the second aims at 2, and the third
// returns false, on which onFrame removes the car.
bool CarController::HandPathIndex() {
    if (!pathList || pathList->empty()) return false;
    if (pathIndex == 0) transform().setPosition(pathList->front());
    if (pathIndex + 1 >= static_cast<int>(pathList->size())) return false;
    ++pathIndex;
    return true;
}

void CarController::InitRaycastPoint() {
    // A "RaycastSpot" child that the car already has is used as it is; otherwise one is made at an
    // offset in the car's local space.
    if (engine::Object* spot = object().findChild("RaycastSpot")) {
        raycastSpot1 = &spot->transform();
        return;
    }
    engine::Object& spot = world().createObject("RaycastSpot", &object());
    spot.transform().setLocalPosition({0, 130, 330});
    spot.transform().setLocalRotation({1, 0, 0, 0});
    spot.transform().setLocalScale({1, 1, 1});
    raycastSpot1 = &spot.transform();
}

void CarController::onFrame() {
    // A paused car returns before its lifetime is reduced, so waiting at a light or in a queue
    // does not use it up.
    if (!pathList || pathList->empty() || CheckCarPause || CheckRoadPause) return;
    const float dt = Time::deltaTime();
    destroyTime -= dt;
    if (destroyTime <= 0) {
        world().destroy(object());
        return;
    }
    const Vec3 target = (*pathList)[static_cast<std::size_t>(std::min<int>(pathIndex, pathList->size() - 1))];
    // The index advances only when the car is near its point, because the distance is tested
    // first.
    if (glm::distance(transform().position(), target) < kReachDistance && !HandPathIndex()) {
        world().destroy(object());
        return;
    }
    transform().setPosition(transform().position() + transform().forward() * (moveSpeed * dt));
    // The index is read again here, since HandPathIndex may just have moved it on.
    const Vec3 next = (*pathList)[static_cast<std::size_t>(pathIndex)];
    const Vec3 to = next - transform().position();
    // Normalizing a vector of almost no length would give an unusable direction, so the car then
    // keeps its heading.
    if (glm::length(to) > 1e-4f) transform().setForward(glm::normalize(to));
}

engine::Routine CarController::RaycastCheck() {
    while (true) {
        // The wait comes first in the loop, so each `continue` below still passes through it;
        // without it the loop would never give up control.
        co_await engine::WaitSeconds{raycastUpdateTime};
        if (!raycastSpot1) continue;
        const Vec3 from = raycastSpot1->position();
        if (engine::Physics::raycast(from, raycastSpot1->forward(), hitInfo, raycastLength, engine::kAllLayers,
                                     engine::QueryTriggers::Ignore)) {
            engine::Object* other = hitInfo.object();
            if (!other || other == &object() || !startsWithCarAnyCase(other->name())) continue;
            CheckCarPause = true;
            rayColor = engine::Color{1, 0, 0, 1};
            CarController* front = other->getComponent<CarController>();
            // A car held at a light passes on no speed, so its follower just stops and keeps its
            // own.
            if (front && !front->CheckRoadPause) {
                moveSpeed = front->moveSpeed;
                // The follower slows down and the car ahead is asked to speed up. If a car at 8
                // meets one whose speeds are all 5, it drops to 5 itself and sets the other's
                // targetSpeed to 8, or higher if its own targetSpeed is higher.
                front->targetSpeed = std::max(
                    {startSpeed, moveSpeed, targetSpeed, front->startSpeed, front->moveSpeed, front->targetSpeed});
            }
            continue;
        }
        CheckCarPause = false;
        rayColor = engine::Color{0, 1, 0, 1};
        const float goal = std::max(targetSpeed, startSpeed);
        // Speed returns gradually: at a frame time of 0.02 s, one clear check closes 4% of the
        // gap, so 5 rises to 5.12 when the goal is 8. The cap of 1 keeps a long frame from
        // overshooting.
        moveSpeed += (goal - moveSpeed) * std::min(2 * Time::deltaTime(), 1.0f);
    }
}

// ---- The pool ----

void SpawnPool::bind(engine::ClassBinder<SpawnPool>& b) {
    b.field("CarList", &SpawnPool::CarList);
    // Seconds and metres a street holds: a gap between cars of half a second
    // at least (less sends a car every frame), a car that lives and moves.
    b.field("CurrTimeOut", &SpawnPool::CurrTimeOut, {0, 3600});
    b.field("DestroyTimeOut", &SpawnPool::DestroyTimeOut, {0.1, 3600});
    b.field("maxMoveSpeed", &SpawnPool::maxMoveSpeed, {0.1, 100});
    b.field("minMoveSpeed", &SpawnPool::minMoveSpeed, {0.1, 100});
    b.field("maxSpawnTimeOut", &SpawnPool::maxSpawnTimeOut, {0.5, 3600});
    b.field("minSpawnTimeOut", &SpawnPool::minSpawnTimeOut, {0.5, 3600});
    b.field("raycastLength", &SpawnPool::raycastLength, {0, 100});
}

void SpawnPool::onStart() {
    if (InitPathList()) return;
    engine::Log::error("Init Car Move Path Fail !");
    // Without a usable path the whole pool object is removed.
    world().destroy(object());
}

bool SpawnPool::InitPathList() {
    std::vector<engine::Object*> points = object().hierarchy(false);
    // Cars already driving are below the pool too; the path is its points only.
    std::erase_if(points, [](const engine::Object* o) {
        // The walk goes up through the parents, so parts nested deep inside a car are left out as
        // well.
        for (const engine::Object* p = o; p; p = p->parent())
            if (p->getComponent<CarController>()) return true;
        return false;
    });
    if (points.size() < 2) return false;
    // Positions are copied in hierarchy order, which is the order of driving; moving a point later
    // does not change the path.
    for (engine::Object* p : points) PathList->push_back(p->transform().position());
    return true;
}

void SpawnPool::onFrame() {
    if (CarList.empty() || PathList->size() < 2) return;
    CurrTimeOut -= Time::deltaTime();
    if (CurrTimeOut > 0) return;
    // The next gap is drawn before spawning, so an empty entry in CarList uses up a gap without
    // producing a car.
    CurrTimeOut = engine::Random::range(minSpawnTimeOut, maxSpawnTimeOut);
    SpawnCar();
}

void SpawnPool::SpawnCar() {
    const auto& tmpl = CarList[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(CarList.size())))];
    if (!tmpl) return;
    engine::Object& car = engine::instantiate(*tmpl, &object());
    auto& c = car.addComponent<CarController>();
    c.Init(raycastLength, engine::Random::range(minMoveSpeed, maxMoveSpeed), DestroyTimeOut, PathList);
}

// ---- Crossings ----

void RoadCheck::bind(engine::ClassBinder<RoadCheck>& b) { b.field("RoadType", &RoadCheck::RoadType); }

void RoadCheck::onTriggerEnter(engine::Collider& other) {
    if (OnRoadCheckStateAction) OnRoadCheckStateAction(RoadType, true, other.object());
}

void RoadCheck::onTriggerExit(engine::Collider& other) {
    if (OnRoadCheckStateAction) OnRoadCheckStateAction(RoadType, false, other.object());
}

void RoadController::bind(engine::ClassBinder<RoadController>& b) {
    b.method("LightLoop", &RoadController::LightLoop);
    b.method("CanMoveRoad", &RoadController::CanMoveRoad);
}

void RoadController::onCreate() {
    engine::Handle<RoadController> self(this);
    for (RoadCheck* zone : object().getComponentsInChildren<RoadCheck>(true))
        zone->OnRoadCheckStateAction = [self](RoadType road, bool flag, engine::Object& obj) {
            if (RoadController* c = self.get()) c->OnRoadCheckStateAction(road, flag, obj);
        };
    RoadRedGreedLigDict[RoadType::H] = RedGreedLigEnum::Greed;
    RoadRedGreedLigDict[RoadType::V] = RedGreedLigEnum::Red;
    CanMoveRoadEnum = RoadType::H;
    RoadCarDict[RoadType::H].clear();
    RoadCarDict[RoadType::V].clear();
}

void RoadController::onStart() { startRoutine("LightLoop"_name); }

void RoadController::OnRoadCheckStateAction(RoadType roadType, bool flag, engine::Object& obj) {
    // This test is case-sensitive, unlike the name check of the cars' rays.
    if (!obj.name().starts_with("Car")) return;
    const auto inside = std::find_if(Trigger.begin(), Trigger.end(),
                                     [&](const engine::Handle<engine::Object>& h) { return h.get() == &obj; });
    if (!flag) {
        if (inside != Trigger.end()) Trigger.erase(inside);
        return;
    }
    auto* car = obj.getComponent<CarController>();
    // Trigger is one list for both roads, so a car already in it is not queued again when it
    // enters another zone or enters twice.
    if (inside != Trigger.end() || !car) return;
    // On red the car is queued for its road and paused until CanMoveRoad releases it; otherwise it
    // drives through.
    if (RoadRedGreedLigDict[roadType] == RedGreedLigEnum::Red) {
        RoadCarDict[roadType].push_back(car);
        car->CheckRoadPause = true;
    } else {
        car->CheckRoadPause = false;
    }
    Trigger.push_back(&obj);
}

void RoadController::CanMoveRoad() {
    auto& queue = RoadCarDict[CanMoveRoadEnum];
    while (!queue.empty()) {
        // A car destroyed while waiting leaves an empty handle, which is simply dropped from the
        // queue.
        if (CarController* car = queue.front().get()) car->CheckRoadPause = false;
        queue.pop_front();
    }
}

// Road H is green from 0 s. At 20 s the lights swap, at 23 s the queue of V is released, at 43 s
// they swap back and at 46 s H is released, so after the first phase each lasts 23 s.
engine::Routine RoadController::LightLoop() {
    RoadRedGreedLigDict[RoadType::H] = RedGreedLigEnum::Greed;
    RoadRedGreedLigDict[RoadType::V] = RedGreedLigEnum::Red;
    co_await engine::WaitSeconds{kGreenTime};
    while (true) {
        if (RoadRedGreedLigDict[RoadType::H] == RedGreedLigEnum::Red) {
            RoadRedGreedLigDict[RoadType::H] = RedGreedLigEnum::Greed;
            RoadRedGreedLigDict[RoadType::V] = RedGreedLigEnum::Red;
            CanMoveRoadEnum = RoadType::H;
        } else {
            RoadRedGreedLigDict[RoadType::H] = RedGreedLigEnum::Red;
            RoadRedGreedLigDict[RoadType::V] = RedGreedLigEnum::Greed;
            CanMoveRoadEnum = RoadType::V;
        }
        // The waiting cars stay paused for these 3 s although their light has changed.
        // CanMoveRoadEnum was set at the swap, so CanMoveRoad empties the queue of the newly green
        // road.
        co_await engine::WaitSeconds{kChangeTime};
        CanMoveRoad();
        co_await engine::WaitSeconds{kGreenTime};
    }
}

ZK_REGISTER_COMPONENT(CarController)
ZK_REGISTER_COMPONENT(SpawnPool)
ZK_REGISTER_COMPONENT(RoadCheck)
ZK_REGISTER_COMPONENT(RoadController)
