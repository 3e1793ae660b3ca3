#pragma once
// The role base of the terrorists: one handler per state, dispatched by
// UpdateRole. A shot turns a terrorist that cannot see the player toward
// the player at once and sends it fighting; its kill reward rises on the
// display.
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
    void ChangeRoleState(int rs) override;
    void SetRoleState(int rs);
    virtual void ReloadComplete() {}
    virtual void SeekHostageAi() {}
    virtual void NurseHostage() {}

    // Hide: a hide point; otherwise a hide point with probability 5/10, else
    // a free point. Kept when the drawn list is empty.
    void RandomDestination() override;
    // Turns the role at once toward the target.
    void TowardTargetJustNow(const engine::Handle<engine::Object>& target);

protected:
    // The shooter counts its own hits, so none is counted here.
    void onShot() override;
    bool ShowsCoins() const override { return true; }
};
