#pragma once
// The role base of the older gangster line and of the zombies: the same
// state handlers as RoleI, animated by named clips drawn from per-state clip
// lists and handed to the role's animation driver through `callback`.
//
// Where it differs from RoleI: it starts with a 1.5 m arrival radius; a
// state change clears the clip and keeps the destination; a hit neither
// turns the role nor makes it fight; its kill reward is not shown; its
// statics are its own.
#include <functional>
#include <string>
#include <vector>

#include "enemies/RoleBase.h"

// The clip kinds of AddAnimName.
struct RoleAnim {
    enum Value : int {
        IdleAnim,
        WalkAnim,
        RunAnim,
        WalkShootAnim,
        RunShootAnim,
        ShootAnim,
        ReloadAnim,
        DieAnim,
        WalkRunAnim,
        WalkRunStopShootAnim,
        HitedAnim,
    };
};

class RoleImp : public RoleBase {
    ZK_COMPONENT(RoleImp, RoleBase)
public:
    using Clips = std::vector<std::string>;

    static engine::Handle<engine::Object> playerObj;
    static engine::Handle<engine::Object> towardPlayer;
    static std::string playerTag;
    static std::string towardTag;

    std::function<void(const std::string&)> callback;  // the animation driver's play
    Clips idleAnimArrayList, walkAnimArrayList, runAnimArrayList, walkShootAnimArrayList, runShootAnimArrayList,
        shootAnimArrayList, reloadAnimArrayList, dieAnimArrayList;
    Clips walkRunAnimArrayList;           // walk clips, then run clips
    Clips walkRunStopShootAnimArrayList;  // walk-shoot, run-shoot, then standing-shoot clips
    Clips hitedAnimArrayList;
    std::string curAnim;  // empty: draw a new clip
    std::string prePlayAnimName;
    float walkSpeed = 1.7f;                  // m/s while a "walk…" clip plays
    float runSpeed = 4;                      // m/s while a "run…" clip plays
    bool bStatic = true;                     // the clip keeps the role standing
    std::function<void(int)> rewardCoinsCB;  // declared; nothing sets or calls it

    RoleImp();
    static void bind(engine::ClassBinder<RoleImp>& b);
    Statics statics() const override { return {playerObj, towardPlayer, playerTag, towardTag}; }
    void onStart() override;

    // The clip of the state, then its handler.
    void UpdateRole();
    void PlayAnim();
    void PlayAnim(const Clips& animList);
    void PlayAi() { dispatch(RoleState::Reload); }
    void ChangeRoleState(int rs) override;
    void SetRoleState(int rs) { roleState = rs; }
    // A hide point with probability 5/10, else a free point; kept when that list is empty.
    void RandomDestination() override;
    void PlayReloadAi() override;

    void AddAnimName(int ra, const std::string& animName);
    void AnimAddOk();
    void ResetAnim() { curAnim.clear(); }
    void SetAnim(const std::string& anim) { curAnim = anim; }
    void SetMoveSpeed(engine::Vec3 pos, float ms);
    void Stop() { stopAgent(); }
    void SetWalkSpeed(float ws) { walkSpeed = ws; }
    void SetRunSpeed(float rs) { runSpeed = rs; }

private:
    Clips* listOf(int ra);
};
