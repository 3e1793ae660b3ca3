#pragma once
// What the world objects of a played level did, for the summary line of
// `zkgame play`: the cars that drove (how many, how far, how many a red
// light held) and the hazards still in the level at its end (water, ladders,
// barrels), the moving platforms and lifts, and whether its ambush was sprung. Looks once per frame.
#include <cstdio>
#include <vector>

#include "enemies/MonsterTrigger.h"
#include "enemies/SpawnPool.h"
#include "engine/core/World.h"
#include "player/ExplosiveObject.h"
#include "player/Ladder.h"
#include "player/MovingPlatform.h"
#include "player/WaterZone.h"

struct WorldTally {
    int cars = 0, held = 0;
    float driven = 0;  // metres, all cars together
    bool traffic = false, ambushSeen = false;

    void look() {
        engine::World* w = engine::World::currentOrNull();
        if (!w) return;
        for (CarController* c : w->findComponents<CarController>()) {
            const engine::Vec3 at = c->transform().position();
            Seen* s = find(c);
            if (!s) {
                seen_.push_back({c, at, false});
                ++cars;
                continue;
            }
            driven += glm::distance(at, s->last);
            s->last = at;
            if (c->CheckRoadPause && !s->held) ++held;
            s->held = c->CheckRoadPause;
        }
        if (!traffic) traffic = w->findComponent<SpawnPool>() != nullptr;
        if (!ambushSeen) ambushSeen = w->findComponent<MonsterTrigger>() != nullptr;
        ambushLeft_ = w->findComponent<MonsterTrigger>() != nullptr;
        water_ = static_cast<int>(w->findComponents<WaterZone>().size());
        ladders_ = static_cast<int>(w->findComponents<Ladder>().size());
        barrels_ = static_cast<int>(w->findComponents<ExplosiveObject>().size());
        platforms_ = static_cast<int>(w->findComponents<MovingPlatform>().size() +
                                      w->findComponents<MovingElevator>().size());
    }

    // Appends the tally to the summary line; nothing for a level without traffic or hazards.
    void print() const {
        if (!traffic && !ambushSeen && water_ + ladders_ + barrels_ + platforms_ == 0) return;
        std::printf(" cars=%d driven=%.0fm held=%d water=%d ladders=%d barrels=%d platforms=%d ambush=%s", cars,
                    driven, held, water_, ladders_, barrels_, platforms_,
                    !ambushSeen ? "none" : ambushLeft_ ? "waiting" : "sprung");
    }

private:
    struct Seen {
        engine::Handle<CarController> car;
        engine::Vec3 last;
        bool held;
    };
    Seen* find(CarController* c) {
        for (auto& s : seen_)
            if (s.car.get() == c) return &s;
        return nullptr;
    }
    std::vector<Seen> seen_;
    bool ambushLeft_ = false;
    int water_ = 0, ladders_ = 0, barrels_ = 0, platforms_ = 0;
};
