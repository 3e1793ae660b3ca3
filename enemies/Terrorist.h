#pragma once
// The armed enemy of the competitive, elite, hostage-rescue and break-bomb
// modes: a RoleI on a navigation agent that hides, walks about, searches for
// the player and fights with a rifle in one of four styles (standing,
// crouching, walking or running while shooting), animated through its
// animation state machine by TLocomotion.
//
// Its step runs in the late pass. In play it thinks, then animates; once the
// level is over it only walks about; otherwise its agent stands.
// Shots and reloads are messages to its own object ("AK47ShootSound",
// "M4a1ShootSound", "AK47ClipSound", "M4a1ClipSound") for its sound receiver;
// a hit on the player is "ApplyDamage" with the attack force. Shots on it
// take RoleBase's hit and death sequence; the level's rules count its death
// for the mode it is fought in.
#include <memory>

#include "enemies/RoleI.h"
#include "enemies/TAnimIndex.h"
#include "enemies/TLocomotion.h"

namespace engine {
class Animator;
class ParticleSystem;
class Template;
}  // namespace engine

class Terrorist : public RoleI {
    ZK_COMPONENT(Terrorist, RoleI)
public:
    // Data fields: "fireEffectParticleSystem" (the muzzle flash, origin of
    // the tracers), "gtType", "bulletsPerClip", "lineEf".
    static void bind(engine::ClassBinder<Terrorist>& b);

    engine::Handle<engine::ParticleSystem> fireEffectParticleSystem;
    std::shared_ptr<engine::Template> lineEf;  // the bullet trace of each shot; none: no trace
    float bulletsPerClip = 30;
    int gtType = GType::GTAK47;
    engine::Vec3 target{0, 0, 0};  // declared, not used
    std::unique_ptr<TLocomotion> tLocomotion;
    engine::Handle<engine::Animator> animator;
    TAnimIndex tAnimIndex;
    engine::Vec3 preCorner{0, 0, 0};       // declared, not used
    engine::Quat toQ{1, 0, 0, 0};          // declared, not used
    engine::Vec3 gBodyH{0, 1.129618f, 0};  // from the feet to the chest, for the aim pitch

    void onStart() override;
    void onLateFrame() override;

    void PlayIdleAi() override;
    void PlayHideAi() override;
    void PlayFightingAi() override;
    void PlayReadyFightAi() override;
    void PlayRandomWalkAi() override;
    void PlayFindingPlayerAi() override;
    void ReloadComplete() override;

    // Fires when the attack interval has passed; inside it, an empty clip
    // starts the reload. True when a shot was fired.
    virtual bool ShootGun();
    void SetGType(int gType) { gtType = gType; }
    void UpdateAnim();

protected:
    // The player within 5 m on the ground plane.
    bool nearPlayer() const;
    // One step of a fight: moving to the destination or standing for a
    // while, then aiming and firing; `lostSight` is the state it falls back
    // to when the player is out of sight.
    void fight(bool moving, int lostSight);
    // The distance first: it is a subtraction, the sight a ray through the level.
    bool nearPlayerSeen() const { return nearPlayer() && CanSeeTarget(towardPlayer); }

private:
    void fightingAnim();
    void tracer(engine::Vec3 to) const;
    void moveAt(float speed);
};
