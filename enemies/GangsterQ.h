#pragma once
// The older gangster line: a clip-animated gunman (RoleImp) whose every
// state plays a named clip from per-kind lists, the clip's name deciding
// whether it walks, runs or stands. It fights at any distance once it sees
// the aim point, fires on a timer with a hit chance, and reloads after 30
// rounds; the reload ends when its reload clip has stopped (GangsterQAnim
// reports "ReloadComplete"). GangsterKnifeQ stabs at arm's length instead;
// GangsterSniperQ fires a sniper rifle with its own sounds and no wait
// before the first shot.
//
// Shots on it take RoleBase's hit and death sequence; the level's rules count
// its death for the elite mode or the competitive mode. Its step runs
// in the late pass: in play the state machine, once the level is over the
// state machine and then a wander; otherwise it stands.
#include <string>

#include "enemies/RoleImp.h"

namespace engine {
class Animation;
class ParticleSystem;
}  // namespace engine

class GangsterQ : public RoleImp {
    ZK_COMPONENT(GangsterQ, RoleImp)
public:
    static constexpr int kClip = 30;  // rounds in a full clip

    engine::Handle<engine::ParticleSystem> fireEffectParticleSystem;
    float bulletsPerClip = kClip;
    int gtType = GType::GTAK47;    // GTM4 takes the M4 clips and sounds, anything else the AK47 ones
    engine::Vec3 target{0, 0, 0};  // declared, not used

    // Data fields: "fireEffectParticleSystem", "gtType", "bulletsPerClip".
    static void bind(engine::ClassBinder<GangsterQ>& b);

    void onStart() override;
    void onLateFrame() override;

    void PlayIdleAi() override;
    void PlayHideAi() override;
    void PlayFightingAi() override;
    void PlayReadyFightAi() override;
    void PlayRandomWalkAi() override;
    void PlayFindingPlayerAi() override;
    virtual void ShootGun();

    void ReloadComplete();
    void SetGType(int gType) { gtType = gType; }

protected:
    // Steps 1 and 2 of the fight: a moving clip runs to its point, a standing one is redrawn after a while.
    void fightClip();
    // The search timer: after 3 to 5 seconds the search leg ends and a new one is drawn.
    void searchTimer();
    // One leg of the search: to the destination, and a new one on arrival.
    void searchLeg();
    // One shot (muzzle, hit chance, a round, the shot sound), then the reload once the clip is empty.
    void fire(const char* shootSound, const char* clipSound);
    void hitPlayer();
};

class GangsterKnifeQ : public GangsterQ {
    ZK_COMPONENT(GangsterKnifeQ, GangsterQ)
public:
    static void bind(engine::ClassBinder<GangsterKnifeQ>&) {}

    void PlayFightingAi() override;
    void PlayFindingPlayerAi() override;
    void ShootGun() override;
};

class GangsterSniperQ : public GangsterQ {
    ZK_COMPONENT(GangsterSniperQ, GangsterQ)
public:
    static void bind(engine::ClassBinder<GangsterSniperQ>&) {}

    void ShootGun() override;
};

// The line's clip driver: plays the clip its role hands it every frame;
// reload and death clips play once (a death clip once in the role's life),
// the others loop. When a reload clip has stopped the object gets
// "ReloadComplete".
class GangsterQAnim : public engine::Component {
    ZK_COMPONENT(GangsterQAnim, engine::Component)
public:
    static constexpr float kFade = 0.3f;  // seconds of a cross-fade

    std::string preAimName;                // the clip requested last
    bool bReload = false;                  // a reload clip is playing
    bool bTest = false;                    // a looping clip was asked for and not yet seen playing
    bool bDeath = false;                   // the death clip has been started
    engine::Handle<engine::Object> shoot;  // declared, not used

    static void bind(engine::ClassBinder<GangsterQAnim>&) {}

    void onCreate() override;
    void onFrame() override;

    void playAnimByName(const std::string& animName);

private:
    engine::Handle<engine::Animation> animation;
};
