#pragma once
// What the two role bases of the enemies share: the role's numbers, its
// navigation agent and destination, the map's free and hide points, the
// sight test, ground-plane distances, turning toward a target, random
// destinations, the dispatch of one handler per state, and the one hit and
// death sequence of every role.
//
// A shot reaches the role as ShotTarget::TakeShot (the shooter finds it
// above the struck collider): the role counts the hit, reacts (onShot),
// loses health (Wound) and, when none is left, dies (Die): head-shot banner
// and voice, the health bar hidden, tagged "GangstersDeath", its colliders
// off, its agent gone, the death sound, the Die state, and one report to the
// level's rules (LevelRules::EnemyDied), which count the kill, pay its reward
// and decide what follows. A dead role ignores every further shot.
//
// RoleI (the terrorists) and RoleImp (the older gangster line and the
// zombies) derive from it and differ only where their rules differ; each
// keeps its own statics (player, aim point and their tags), reached here
// through statics(). Units: metres, seconds, degrees.
#include <string>
#include <vector>

#include "enemies/RoleState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "game/ShotHit.h"

namespace engine {
class NavAgent;
}

class RoleBase : public engine::Component, public ShotTarget {
    ZK_COMPONENT(RoleBase, engine::Component)
public:
    // The statics of one base: the player, the aim point at which roles look
    // and shoot, and the tags they are looked up by when missing.
    struct Statics {
        engine::Handle<engine::Object>& playerObj;
        engine::Handle<engine::Object>& towardPlayer;
        std::string& playerTag;
        std::string& towardTag;
    };

    // Data fields: "layerMask" (layers that block the sight line), "headObj"
    // (the eye the sight line starts from), the numbers below by their names.
    static void bind(engine::ClassBinder<RoleBase>& b);

    int roleState = RoleState::Idle;
    int preRoleState = RoleState::Idle;
    engine::Handle<engine::NavAgent> man;  // taken when the role starts; gone at death
    engine::Vec3 destination{0, 0, 0};
    float beginAttackTime = 0;  // game time of the last shot; 0: no attack cycle yet
    float attackTimeInterval = 0.1f;
    float roleAi = 0;
    float attackforce = 1;
    float starTime = 0;  // start of the current timed phase; 0: none
    float TIMELONG = 5.5f;
    float findingPlayerCount = 0;
    float hitPlayRandom = 1;
    float blood = 100;
    float fullBlood = 100;
    float defense = 0.1f;
    int hitedCount = 0;
    int layerMask = engine::kAllLayers;
    float REACHTARGETDISTANCE = 0.5f;
    engine::Handle<engine::Object> headObj;
    std::vector<engine::Handle<engine::Object>> rolePoints;  // free points of the map
    std::vector<engine::Handle<engine::Object>> hidePoints;

    virtual Statics statics() const = 0;

    // ---- State handlers (the base ones only log their name) ----
    virtual void PlayFightingDestroyAi();
    virtual void PlayFightingEggAi();
    virtual void PlayFindingDestroyAi();
    virtual void PlayFindingEggAi();
    virtual void PlayIdleAi();
    virtual void PlayHideAi();
    virtual void PlayFightingAi();
    virtual void PlayReadyFightAi();
    virtual void PlayRandomWalkAi();
    virtual void PlayFindingPlayerAi();
    virtual void PlayReloadAi() {}

    // The hit intake (see the top of this file). Ignored once in Die.
    void TakeShot(const ShotHit& hit) override;
    virtual void ChangeRoleState(int rs) = 0;

    // Finds the map's points (once) and the agent, and picks a first destination.
    void StartRole();
    // A random free or hide point as destination; kept when that list is empty.
    virtual void RandomDestination() = 0;

    // ---- Sight and distance ----
    // A clear line from the eye to the aim point.
    bool NoObstacle() const;
    // The target exists, the line to the shared aim point is clear and the
    // target is in the half-space in front (no distance or angle limit).
    bool CanSeeTarget(const engine::Handle<engine::Object>& target) const;
    static float Distance2Pos(engine::Vec3 pos1, engine::Vec3 pos2);  // heights set to 0
    bool NearTarget(const engine::Handle<engine::Object>& target) const;
    bool NearTarget(const engine::Handle<engine::Object>& target, float distance) const;
    bool NearDestination() const;
    // Turns toward the target by 5 × frame time of the way; true once a
    // step changes the yaw by 0.1 degrees or less (the "aimed" signal).
    bool TowardTarget(const engine::Handle<engine::Object>& target);
    // The same turn of any transform toward a point (the sniper gangsters turn so too).
    static bool TurnToward(engine::Transform& t, engine::Vec3 target);
    // The agent's current destination; the role's position without an agent.
    engine::Vec3 agentDestination() const;
    // Within the arrival radius (REACHTARGETDISTANCE) of the agent's current destination.
    bool arrived() const;

    // ---- Setters ----
    void SetPlayerObj(engine::Object* o) { statics().playerObj = o; }
    void SetTowardPlayer(engine::Object* o) { statics().towardPlayer = o; }
    void SetDestination(engine::Vec3 dvec) { destination = dvec; }
    void SetAttackTimeInterval(float att) { attackTimeInterval = att; }
    void SetAttackforce(float af) { attackforce = af; }
    void SetRoleAi(float ra) { roleAi = ra; }
    void SetPlayerTag(const std::string& ptag) { statics().playerTag = ptag; }
    void SetTowardTag(const std::string& ttag) { statics().towardTag = ttag; }
    void SetHitPlayRandom(float hpr) { hitPlayRandom = hpr; }
    void SetReachTargetDistance(float rtd) { REACHTARGETDISTANCE = rtd; }
    float GetDefense() const { return defense; }
    void SetDefense(float df) { defense = df; }
    void SetBlood(float b) { blood = b; }
    void SetFullBlood(float fblood) { fullBlood = fblood; }

protected:
    // Looks up the player and the aim point by tag where the cached ones are gone.
    void refreshTargets();
    // Calls the handler of the state; states above `last` (and None, Die,
    // Hited) have none here.
    void dispatch(int last);
    // A random entry of the list, or nullptr for an empty list.
    static engine::Object* pick(const std::vector<engine::Handle<engine::Object>>& points);
    // What a living role does when shot, before the damage (RoleI: turns and fights).
    virtual void onShot() {}
    // The damage: health −= power (doubled on the head) × defence. A role
    // that lives on shows its health bar (health × 0.01) and the hit sound.
    // True when the health is gone.
    virtual bool Wound(const ShotHit& hit);
    // The death, in the order above.
    virtual void Die(bool bHitHead);
    // Tagged dead, its colliders off, its agent gone.
    void LayDead();
    // The one report of this death to the level's rules.
    void ReportDeath(bool bHitHead);
    // The kill's reward rises on the display (the terrorists' base shows it).
    virtual bool ShowsCoins() const { return false; }
    virtual bool IsZombie() const { return false; }
    // The search for the player goes in legs of `minSeconds` to `maxSeconds`
    // (drawn as a leg starts): true once as a leg ends, which counts it in
    // findingPlayerCount.
    bool SearchLegEnded(float minSeconds, float maxSeconds);
    // True when the player is in sight: logged, and the search starts over.
    bool SpotPlayer();
    // Stops the agent and takes it off the role.
    void removeAgent();

public:
    // A fallen body is no target: its head and body colliders stop catching
    // the shots meant for the living behind it (the clips do not move them).
    static void LayBodyDown(engine::Object& role);

protected:
    void stopAgent();
    void agentTo(engine::Vec3 pos);
};
