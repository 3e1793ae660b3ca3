#pragma once
// Background street traffic. A pool sends cars of its templates at random
// gaps and speeds along the path made by its child points; each car drives
// from point to point, waits behind the car in front (a short forward ray)
// and leaves at the end of the path or when its driving time runs out. A
// crossing holds the cars that reach it on red and lets them go on green.
// The traffic takes no part in the game's rules.
//
// Units: metres, seconds, metres per second.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace engine {
class Template;
}

enum class RoadType : int { V = 0, H = 1 };
enum class RedGreedLigEnum : int { Greed = 0, Red = 1 };

class CarController : public engine::Component {
    ZK_COMPONENT(CarController, engine::Component)
public:
    bool CheckCarPause = false;   // stopped behind another car
    bool CheckRoadPause = false;  // held at a red light
    float destroyTime = 30;       // driving time left (waits do not count)
    engine::RaycastHit hitInfo;
    float moveSpeed = 10;
    int pathIndex = 0;  // the point the car drives to
    std::shared_ptr<const std::vector<engine::Vec3>> pathList;
    float raycastLength = 3;
    engine::Transform* raycastSpot1 = nullptr;
    float raycastUpdateTime = 0.1f;
    engine::Color rayColor{0, 0, 0, 0};
    float startSpeed = 0, targetSpeed = 0;

    static void bind(engine::ClassBinder<CarController>& b);

    void Init(float rayLength, float speed, float lifetime, std::shared_ptr<const std::vector<engine::Vec3>> path);
    void onStart() override;
    void onFrame() override;

    bool HandPathIndex();
    void InitRaycastPoint();
    engine::Routine RaycastCheck();
};

class SpawnPool : public engine::Component {
    ZK_COMPONENT(SpawnPool, engine::Component)
public:
    std::vector<std::shared_ptr<engine::Template>> CarList;
    float CurrTimeOut = 0;  // the first car comes at once
    float DestroyTimeOut = 30;
    float maxMoveSpeed = 15, minMoveSpeed = 5;
    float maxSpawnTimeOut = 15, minSpawnTimeOut = 5;
    std::shared_ptr<std::vector<engine::Vec3>> PathList = std::make_shared<std::vector<engine::Vec3>>();
    float raycastLength = 3;

    static void bind(engine::ClassBinder<SpawnPool>& b);

    void onStart() override;
    void onFrame() override;

    bool InitPathList();
    void SpawnCar();
};

// A trigger zone before a crossing: reports cars entering and leaving it.
class RoadCheck : public engine::Component {
    ZK_COMPONENT(RoadCheck, engine::Component)
public:
    std::function<void(::RoadType, bool, engine::Object&)> OnRoadCheckStateAction;
    ::RoadType RoadType = ::RoadType::V;

    static void bind(engine::ClassBinder<RoadCheck>& b);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
};

class RoadController : public engine::Component {
    ZK_COMPONENT(RoadController, engine::Component)
public:
    RoadType CanMoveRoadEnum = RoadType::H;
    std::map<RoadType, std::deque<engine::Handle<CarController>>> RoadCarDict;
    std::map<RoadType, RedGreedLigEnum> RoadRedGreedLigDict;
    std::vector<engine::Handle<engine::Object>> Trigger;

    static void bind(engine::ClassBinder<RoadController>& b);

    void onCreate() override;
    void onStart() override;

    void OnRoadCheckStateAction(RoadType roadType, bool flag, engine::Object& obj);
    void CanMoveRoad();
    engine::Routine LightLoop();
};
