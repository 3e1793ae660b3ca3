#pragma once
// The sniper mode's gangster: a navigation-agent actor with a seven-state
// machine whose states are drawn out by clip sub-variants (which walk, run,
// stand or crouch clip it plays), tuned by the chosen sniper level.
//
// Gangsters stroll about unaware of the player until the first hit on any of
// them; from then on the crossfire rule sends a quota of them to fight while
// the others take cover and wait. A fighting gangster turns to the player's
// aim point, checks its line of sight, shoots on a timer with its own hit
// probability, reloads, and dies under the player's fire. Its death is
// reported to the level's rules, which count it and hand it to the sniper
// mode's manager (GangsterManagerS::GangsterDied): the death of the last
// gangster of a wave calls the next wave or wins the level.
//
// Shots reach it as ShotTarget::TakeShot. Messages in: "ReloadComplete"
// from GangsterAnimS. Messages out, to its own object:
// "playAnimByName" (clip name) and the sound messages of
// GangsterSoundControllerS; to the player: "ApplyDamage" (attack force).
// Units: metres, seconds, degrees.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "game/ShotHit.h"

namespace engine {
class NavAgent;
class Template;
}  // namespace engine

struct GangsterStateS {
    enum Value : int { Idle, ReadyFight, Hide, Fighting, FindingPlayer, Reload, Die };
};

struct GunType {
    enum Value : int { AK47, ShotGun };
};

struct CrossFireState {
    enum Value : int { NO_CrossFire, CrossFire };
};

// The clip sub-variants of each state; 0 (None) means that a new one is drawn.
struct IDLE {
    enum Value : int {
        None,
        Walk_Free,
        Idle_Stand1,
        Idle_Stand2_ShotGun,
        RUN_ShotGun,
        Walk_Free2,
        Idle_Stand12,
        Walk_Free_AK47,
        RUN_AK47
    };
};
struct READYFIGHT {
    enum Value : int {
        None,
        Idle_Crouch_AK47,
        Idle_Stand_AK47,
        Hide_Stand_Idle_AK47,
        Idle_Crouch_ShotGun,
        Idle_Stand_ShotGun,
        Hide_Stand_Idle_ShotGun
    };
};
struct HIDE {
    enum Value : int { None, Hide_Stand_Walk_AK47, RUN_AK47, Hide_Stand_Walk_ShotGun, RUN_ShotGun };
};
using FINDINGPLAYER = HIDE;
struct FIGHTING {
    // 1 and 2 are never drawn.
    enum Value : int {
        None,
        Unused1,
        Unused2,
        Walk_ShootFront_AK47,
        Run_ShootFront_AK47,
        RUN_AK47,
        Stand_ShootFront_AK47,
        Crouch_ShootFront_AK47,
        Walk_ShootFront_ShotGun,
        Run_ShootFront_ShotGun,
        RUN_ShotGun,
        Stand_ShootFront_ShotGun,
        Crouch_ShootFront_ShotGun,
        Walk_ShootUp_Ak47,
        Run_ShootUp_AK47,
        RUN_AK472,
        Stand_ShootUp_AK47,
        Crouch_ShootUp_Ak47,
        Walk_ShootUp_ShotGun,
        Run_ShootUp_ShotGun,
        RUN_ShotGun2,
        Stand_StootUp_ShotGun,
        Crouch_ShootUp_ShotGun
    };
};
struct RELOAD {
    enum Value : int { None, Run_AK47, Stand_AK47, Crouch_AK47, Run_ShotGun, Stand_ShotGun, Crouch_ShotGun };
};
struct DIE {
    enum Value : int { None, Crouch_AK47, Crouch_ShotGun, FrontDown, BackDown, LeftDown, RightDown };
};

class GangsterS : public engine::Component, public ShotTarget {
    ZK_COMPONENT(GangsterS, engine::Component)
public:
    using Points = std::vector<engine::Handle<engine::Object>>;

    // ---- Shared by all gangsters of one kind in the process ----
    struct Shared {
        int crossFireState = CrossFireState::NO_CrossFire;  // CrossFire after the first hit of the level
        int fightingGCount = 1;                             // fighting quota of the wave (set by the manager)
        int hasFightingGCount = 0;                          // quota places held by living gangsters
        float moveFight = 0.3f;                             // chance that a fighting gangster picks a moving variant
        bool bLookDownMap = false;                          // the player's vantage point looks down on the map
        Points gangsterPoints;  // free and cover points of the vantage point, cached by the first gangster
        Points hidePoints;
        engine::Handle<engine::Object> towardPlayer;  // "TowardTo": where gangsters aim
        engine::Handle<engine::Object> playerObj;     // "Player"
    };
    // The sniper mode's gangsters' (the rifle-only variant has its own, which the manager never touches).
    static Shared shared;
    static inline int& crossFireState = shared.crossFireState;
    static inline int& fightingGCount = shared.fightingGCount;
    static inline int& hasFightingGCount = shared.hasFightingGCount;
    static inline float& moveFight = shared.moveFight;
    static inline bool& bLookDownMap = shared.bLookDownMap;
    static inline Points& gangsterPoints = shared.gangsterPoints;
    static inline Points& hidePoints = shared.hidePoints;
    static inline engine::Handle<engine::Object>& towardPlayer = shared.towardPlayer;
    static inline engine::Handle<engine::Object>& playerObj = shared.playerObj;

    // The quota counts again from 0; the manager calls it before each wave.
    static void ResetGangster();

    // ---- One gangster ----
    int gState = GangsterStateS::Idle;  // GangsterStateS
    bool Dead() const override { return gState == GangsterStateS::Die; }
    int gIdle = IDLE::None, gReadyFight = READYFIGHT::None, gHide = HIDE::None, gFighting = FIGHTING::None,
        gFindingPlayer = FINDINGPLAYER::None, gReload = RELOAD::None, gDie = DIE::None;
    int gunType = GunType::AK47;  // drawn when created
    float gBlood = 100;
    float defense = 1;         // multiplier of the damage taken
    float attackforce = 2.5f;  // damage of one hit on the player
    float hitPlayRandom = 0.45f;
    float shootTimeInterval = 10;  // seconds between shots, re-drawn every fighting frame
    float bulletsPerClip = 20;
    float beginShootTime = 0;        // game time of the last shot; 0: none yet
    float intervalShootingTime = 0;  // game time of the last shot fired while still turning
    float starTime = 0;              // start of the current timed pose; 0: none
    float TIMELONG = 10.5f;
    float DoPlayTime = 0;  // game time of the last clip refresh
    int hitedCount = 0;
    engine::Handle<engine::Object> moveTarget, hideTarget;
    bool bTop = false;                // on a raised top point (set by the spawner)
    bool bShootPlayer = true;         // false: a fighting gangster always picks a moving variant
    bool holdsFightingPlace = false;  // sent to fight by the quota and not yet dead

    // Scene references, set in the template.
    engine::Handle<engine::Object> fireEffect;  // muzzle fire with a particle system
    engine::Handle<engine::Object> ak47Obj, shotGunObj;
    engine::Handle<engine::Object> ak47ShootPos, shotGunShootPos;
    engine::Handle<engine::Object> bfObj;      // the body whose skin is drawn
    std::shared_ptr<engine::Template> lineEf;  // the bullet trace of each shot; none: no trace
    int layerMask = engine::kAllLayers;        // layers that block the line of sight
    engine::Handle<engine::Object> shootPos;   // the muzzle of the gun carried
    engine::Handle<engine::NavAgent> man;

    // Data fields: the scene references, "lineEf" and "layerMask" by their names.
    static void bind(engine::ClassBinder<GangsterS>& b);
    void onCreate() override;
    void onFrame() override;

    // Ignored once dead. The first hit of the level starts the crossfire;
    // a gangster not fighting may start to (one chance in two).
    void TakeShot(const ShotHit& hit) override;
    void ReloadComplete();

    // The clip of the state, drawing a sub-variant where there is none.
    void PlayAnim();
    // The reload variant that follows a fighting variant; the running ones
    // take the running reload of their gun.
    static int ReloadVariantOf(int fighting);
    static const char* ClipName(int state, int variant);

protected:
    // The shared fields of this gangster's kind.
    virtual Shared& sh() const { return shared; }
    // A clip set: each state's clips by sub-variant (index 0: none).
    struct ClipSet {
        std::span<const char*const> idle, readyFight, hide, fighting, reload, die;
    };
    // The clip of the state's sub-variant in `set`; none for a variant it lacks.
    static const char* clipIn(const ClipSet& set, int state, int variant);
    // What the rifle-only variant changes: the clip of a state's sub-variant,
    // the gun the model carries, and the skin.
    virtual const char* clipFor(int state, int variant) const { return ClipName(state, variant); }
    virtual void mountGun();
    virtual void drawSkin();

public:
    // A clear line from the shotgun muzzle to the aim point; a blocked one
    // sends the gangster searching.
    bool CheckSight();
    // One frame of fire: a shot when its interval has passed, then a reload
    // once the clip is empty. True when a shot was fired.
    bool Shoot();

private:
    void drawNumbers();
    void refreshTargets();
    void move();
    void moveIdle();
    void moveHide();
    void moveFighting();
    void moveFindingPlayer();
    void crossFire();
    void fightAndTurn();
    void die(bool bHitHead);
    void goTo(engine::Handle<engine::Object>& target, float speed);
    bool nearDestination(float within) const;
    bool turnTowardPlayer();
    void redrawShootInterval();
    void startPose(float minSeconds, float maxSeconds);
    bool poseOver() const;
    void changeToFighting(int variant);
};
