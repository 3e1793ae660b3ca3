#pragma once
// What the world objects of a played level did, for the summary line of
// `zkgame play` and its play log: the cars that drove (how many, how far, how
// many a red light held), what the player's body met (swims, drownings,
// climbs), the barrels and mines that went off, the decoy eggs the zombies
// were drawn to, the blows the zombie mode's crystal took, the hostage guards
// (sent to a hostage, standing at it, leaving it to fight), the pickups taken
// and item traps sprung, the medical kits lying in the level that a shot used,
// the player crushed under a lift or fallen into an instant-death volume (a
// quarry, a kill floor), the moving platforms and lifts, and
// whether its ambush was sprung. Everything counted happened; objects merely present count nothing. Looks once per
// frame.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "enemies/Egg.h"
#include "enemies/MonsterTrigger.h"
#include "enemies/RoleState.h"
#include "enemies/SpawnPool.h"
#include "enemies/TargetCamera.h"
#include "enemies/TerroristForResuedHostage.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/PlayerR.h"
#include "modes/ZombieQModeManager.h"
#include "player/ExplosiveObject.h"
#include "player/FPSPlayer.h"
#include "player/FPSRigidBodyWalker.h"
#include "player/InstantDeathCollider.h"
#include "player/MineExplosion.h"
#include "player/MovingPlatform.h"
#include "player/WeaponPickup.h"

struct WorldTally {
    int cars = 0, held = 0;
    float driven = 0;  // metres, all cars together
    bool traffic = false, ambushSeen = false;
    int swims = 0, drownings = 0, climbs = 0, barrels = 0, mines = 0, decoys = 0;
    // The crystal: the blows it took (each a drop of its health) and its health at the end.
    bool crystalSeen = false, crystalBroken = false;
    int crystalBlows = 0;
    float crystalLeft = 0, crystalFull = 0;
    // Hostage guards: sent to a hostage, standing guard beside one, leaving the guard to fight.
    bool guardLevel = false;
    int guardsSent = 0, guardsStood = 0, guardsFought = 0;
    int pickupsTaken = 0, itemTraps = 0;  // pickups used up (gone from the level), item traps sprung
    int kitsShot = 0;                     // medical kits lying in the level that a shot used (health to full)
    int crushes = 0;                      // the player crushed under a lift
    int falls = 0;                        // the player's body into an instant-death volume

    void look() {
        engine::World* w = engine::World::currentOrNull();
        if (!w) return;
        lookAtCars(*w);
        lookAtBody(*w);
        for (ExplosiveObject* b : w->findComponents<ExplosiveObject>())
            if (b->detonated) once(b, barrels);
        for (MineExplosion* m : w->findComponents<MineExplosion>())
            if (!m->isRadiusCollider && m->detonated) once(m, mines);
        for (Egg* e : w->findComponents<Egg>()) once(e, decoys);
        lookAtCrystal(*w);
        lookAtGuards(*w);
        lookAtPickups(*w);
        lookAtKits(*w);
        for (ElevatorCrushCollider* c : w->findComponents<ElevatorCrushCollider>()) {
            liftsSeen_ = true;
            if (c->fxPlayed) once(c, crushes);
        }
        lookAtDrops(*w);
        for (MonsterItemTrap* t : w->findComponents<MonsterItemTrap>())
            if (!t->npcsToTrigger.empty() && t->npcsToTrigger.front() && t->npcsToTrigger.front()->activeSelf())
                once(t, itemTraps);
        if (!traffic) traffic = w->findComponent<SpawnPool>() != nullptr;
        if (!ambushSeen) ambushSeen = w->findComponent<MonsterTrigger>() != nullptr;
        ambushLeft_ = w->findComponent<MonsterTrigger>() != nullptr;
        platforms_ =
            static_cast<int>(w->findComponents<MovingPlatform>().size() + w->findComponents<MovingElevator>().size());
    }

    // Appends the tally to the summary line; nothing for a level without traffic or hazards.
    void print() const {
        if (!traffic && !ambushSeen && swims + climbs + barrels + mines + platforms_ == 0) return;
        std::printf(" cars=%d driven=%.0fm held=%d water=%d ladders=%d barrels=%d platforms=%d ambush=%s", cars, driven,
                    held, swims, climbs, barrels, platforms_,
                    !ambushSeen   ? "none"
                    : ambushLeft_ ? "waiting"
                                  : "sprung");
    }

    // The play log's lines of what happened in the world.
    void printLog() const { std::fputs(logText().c_str(), stdout); }
    std::string logText() const {
        std::string text = line(
            "play log: swam %d times, drowned %d times, climbed %d times, %d barrels set off, "
            "%d mines tripped, %d decoys drawn\n",
            swims, drownings, climbs, barrels, mines, decoys);
        if (crystalSeen)
            text += line("play log: the crystal took %d blows, health %.0f of %.0f%s\n", crystalBlows,
                         static_cast<double>(crystalLeft), static_cast<double>(crystalFull),
                         crystalBroken ? ", broken" : "");
        if (guardLevel)
            text += line("play log: %d guards sent to a hostage, %d stood guard, %d left the guard to fight\n",
                         guardsSent, guardsStood, guardsFought);
        if (pickups_.size() + itemTraps > 0)
            text += line("play log: %d of %zu pickups taken, %d item traps sprung\n", pickupsTaken, pickups_.size(),
                         itemTraps);
        if (liftsSeen_) text += line("play log: the lifts crushed the player %d times\n", crushes);
        if (dropsSeen_) text += line("play log: the player fell into an instant-death volume %d times\n", falls);
        if (kitsSeen_) text += line("play log: %d medical kits shot, health to full\n", kitsShot);
        return text;
    }

private:
    template <class... A>
    static std::string line(const char* format, A... a) {
        char buf[256];
        std::snprintf(buf, sizeof buf, format, a...);
        return buf;
    }

    struct Seen {
        engine::Handle<CarController> car;
        engine::Vec3 last;
        bool held;
    };

    void lookAtCars(engine::World& w) {
        for (CarController* c : w.findComponents<CarController>()) {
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
    }

    // A swim, a drowning or a climb counts when it begins.
    void lookAtBody(engine::World& w) {
        const FPSRigidBodyWalker* body = w.findComponent<FPSRigidBodyWalker>();
        const bool swimming = body && body->swimming, drowning = body && body->drowning,
                   climbing = body && body->climbing;
        if (swimming && !swimming_) ++swims;
        if (drowning && !drowning_) ++drownings;
        if (climbing && !climbing_) ++climbs;
        swimming_ = swimming;
        drowning_ = drowning;
        climbing_ = climbing;
    }

    // The crystal stands where the zombie mode's watcher sits; a blow is a drop of its health.
    void lookAtCrystal(engine::World& w) {
        const TargetCamera* watcher = w.findComponent<TargetCamera>();
        if (!watcher || !ZombieQModeManager::destroyObjPos) return;
        if (!watcher->bLive) crystalBroken = true;
        const float c = ZombieQModeManager::crystalBlood;
        if (!crystalSeen) {
            crystalSeen = true;
            crystalFull = ZombieQModeManager::fullCrystalBlood;
        } else if (c < crystalLeft) {
            ++crystalBlows;
        }
        crystalLeft = c;
    }

    // Each guard counts once per step of its errand: when it is first sent (SeekHostage), first stands
    // beside its hostage (NurseHostage) and each time it turns from there to fight.
    void lookAtGuards(engine::World& w) {
        for (TerroristForResuedHostage* t : w.findComponents<TerroristForResuedHostage>()) {
            guardLevel = true;
            Guard* g = nullptr;
            for (auto& s : guards_)
                if (s.role.get() == t) g = &s;
            if (!g) g = &guards_.emplace_back(Guard{t, RoleState::None, false, false});
            const int s = t->roleState;
            if (s == RoleState::SeekHostage && !g->sent) {
                g->sent = true;
                ++guardsSent;
            }
            if (s == RoleState::NurseHostage && !g->stood) {
                g->stood = true;
                ++guardsStood;
            }
            if (g->last == RoleState::NurseHostage && s == RoleState::Fighting) ++guardsFought;
            g->last = s;
        }
    }

    // A fall counts when the player's body (the first-person one, or the arm
    // rig's capsule) first reaches into an instant-death volume.
    void lookAtDrops(engine::World& w) {
        const std::vector<InstantDeathCollider*> volumes = w.findComponents<InstantDeathCollider>();
        if (volumes.empty()) return;
        dropsSeen_ = true;
        const FPSPlayer* fps = w.findComponent<FPSPlayer>();
        const engine::Object* carrier = fps ? &fps->object() : w.findWithTag("PlayerObj");
        const engine::Collider* body = carrier ? carrier->getComponent<engine::Collider>() : nullptr;
        bool in = false;
        for (const InstantDeathCollider* v : volumes) {
            const auto* box = v->getComponent<engine::Collider>();
            in = in || (body && box && box->bounds().intersects(body->bounds()));
        }
        if (in && !inDrop_) ++falls;
        inDrop_ = in;
    }

    // A kit counts as shot when one is gone on the frame the player's health rose to full.
    void lookAtKits(engine::World& w) {
        const std::size_t kits = w.findAllWithTag("Medical").size();
        const float health = PlayerR::profile ? PlayerR::profile->blood : 0;
        if (&w == kitWorld_ && kits < kits_ && health >= PlayerR::kFullHealth && health_ < PlayerR::kFullHealth)
            ++kitsShot;
        kitsSeen_ = kitsSeen_ || kits > 0;
        kitWorld_ = &w;
        kits_ = kits;
        health_ = health;
    }

    // A pickup counts as taken when it is gone from the level it was seen in.
    void lookAtPickups(engine::World& w) {
        if (&w != pickupWorld_) {
            pickupWorld_ = &w;
            pickups_.clear();
        }
        for (SlotPickup* p : w.findComponents<SlotPickup>())
            if (std::none_of(pickups_.begin(), pickups_.end(), [&](const auto& h) { return h.get() == p; }))
                pickups_.emplace_back(p);
        int gone = 0;
        for (const auto& h : pickups_) gone += h.get() == nullptr;
        pickupsTaken = gone;
    }

    // Counts a component the first time it is seen in the state being counted.
    void once(const engine::Component* c, int& count) {
        for (const auto& h : counted_)
            if (h.get() == c) return;
        counted_.emplace_back(const_cast<engine::Component*>(c));
        ++count;
    }

    Seen* find(CarController* c) {
        for (auto& s : seen_)
            if (s.car.get() == c) return &s;
        return nullptr;
    }
    std::vector<Seen> seen_;
    struct Guard {
        engine::Handle<TerroristForResuedHostage> role;
        int last;
        bool sent, stood;
    };
    std::vector<Guard> guards_;
    std::vector<engine::Handle<engine::Component>> counted_;
    std::vector<engine::Handle<SlotPickup>> pickups_;
    const engine::World* pickupWorld_ = nullptr;
    const engine::World* kitWorld_ = nullptr;
    std::size_t kits_ = 0;
    float health_ = 0;
    bool kitsSeen_ = false, liftsSeen_ = false, dropsSeen_ = false, inDrop_ = false;
    bool ambushLeft_ = false;
    bool swimming_ = false, drowning_ = false, climbing_ = false;
    int platforms_ = 0;
};
