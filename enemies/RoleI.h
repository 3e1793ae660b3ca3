#pragma once
// The role base of the terrorists: one handler per state, dispatched by
// UpdateRole, and the hit intake "ApplyDamage" (head-hit flag) that the
// player's weapons send up the hierarchy of what they hit.
#include "enemies/RoleBase.h"

class RoleI : public RoleBase {
    ZK_COMPONENT(RoleI, RoleBase)
public:
    static engine::Handle<engine::Object> playerObj;
    static engine::Handle<engine::Object> towardPlayer;
    static std::string playerTag;
    static std::string towardTag;

    static void bind(engine::ClassBinder<RoleI>& b);
    Statics statics() const override { return {playerObj, towardPlayer, playerTag, towardTag}; }

    virtual void UpdateRole();
    // Takes the state, then draws a new destination (a hide point when hiding).
    virtual void ChangeRoleState(int rs);
    void SetRoleState(int rs);
    virtual void ReloadComplete() {}
    virtual void SeekHostageAi() {}
    virtual void NurseHostage() {}

    // Hide: a hide point; otherwise a hide point with probability 5/10, else
    // a free point. Kept when the drawn list is empty.
    void RandomDestination() override;
    // Turns the role at once toward the target.
    void TowardTargetJustNow(const engine::Handle<engine::Object>& target);

    // Ignored once dead. The shooter counts its own hits, so none is counted here.
    void ApplyDamage(bool bHitHead);
    // Pays the kill reward into the level's counter and shows it rising.
    void RoleDIe();
};
