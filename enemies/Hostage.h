#pragma once
// The captive of the hostage-rescue mode. It kneels and calls for help
// every 2 to 4.5 s until the rescue bar sends it "Rescued"; then it gets
// up, counts as rescued once the get-up clip has played (the level's rules
// hear of it and may end the level), thanks the player and follows the
// player on its navigation agent, standing within 2 m of path and walking
// beyond. It animates through HLocomotion. Guards find hostages by the tag
// "Hostage".
//
// Its step runs in the late pass, in play and after the level's end; while
// paused or behind a dialog it neither moves nor animates (its calls for
// help go on). Voices are one-shots at its position, heard also with sound
// off; the go voice, shared by every hostage, follows the sound setting.
// Units: metres, seconds of game time.
#include <memory>

#include "enemies/HAnimIndex.h"
#include "enemies/HLocomotion.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class AudioClip;
class NavAgent;
}  // namespace engine

struct HostageRoleState {
    enum Value : int { Stand, Up, Down, Walk };
};

class Hostage : public engine::Component {
    ZK_COMPONENT(Hostage, engine::Component)
public:
    static constexpr float kHelpMin = 2, kHelpMax = 4.5f;  // seconds between two calls for help
    static constexpr float kFollowGap = 2;                 // metres of path within which it stands
    static constexpr float kGoEvery = 2;                   // seconds at least between two go voices

    static engine::Handle<engine::Object> player;  // the object tagged "Player"
    static bool bPlayGo;                           // a go voice since a hostage last stood still
    static float playGoTime;                       // game time of the last go voice

    static void bind(engine::ClassBinder<Hostage>& b);
    void onStart() override;
    void onLateFrame() override;

    bool bRescued = false;
    std::unique_ptr<HLocomotion> hLocomotion;
    engine::Handle<engine::Animator> animator;
    int roleState = HostageRoleState::Down;
    engine::Handle<engine::NavAgent> hostageNav;

    // The rescue bar is full: it gets up.
    void Rescued();
    // The get-up clip has played once.
    void StandComplete();
    // A call for help, and the next one; none once rescued.
    void PlayHelpMe();
    // Follows the player once rescued.
    void UpdateRole();
    void UpdateAnim();

private:
    void scheduleHelpMe();
    void oneShot(const std::shared_ptr<engine::AudioClip>& clip) const;
};
