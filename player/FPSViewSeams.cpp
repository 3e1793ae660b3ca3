// Registration of the weapon view's and impact effects' components, which
// the first-person rig already carries.
#include "engine/audio/AudioClip.h"
#include "player/CameraKick.h"
#include "player/Footsteps.h"
#include "player/Ironsights.h"
#include "player/WeaponEffects.h"

// The quoted key is passed separately from the member pointer, so renaming a member in code leaves
// its key as it was.
void Ironsights::bind(engine::ClassBinder<Ironsights>& b) {
    b.field("gunObj", &Ironsights::gunObj);
    b.field("zoomMode", &Ironsights::zoomMode);
}

void CameraKick::bind(engine::ClassBinder<CameraKick>& b) {
    b.field("weaponObj", &CameraKick::weaponObj);
    b.field("gun", &CameraKick::gun);
}

// The four landing clips are bound one per ground type, each under its own key, so a new ground
// type needs its own line here.
void Footsteps::bind(engine::ClassBinder<Footsteps>& b) {
    b.field("dirtLand", &Footsteps::dirtLand);
    b.field("metalLand", &Footsteps::metalLand);
    b.field("woodLand", &Footsteps::woodLand);
    b.field("waterLand", &Footsteps::waterLand);
}

// Both object references are bound, the player's as well as the gun's.
void ShellEjection::bind(engine::ClassBinder<ShellEjection>& b) {
    b.field("playerObj", &ShellEjection::playerObj);
    b.field("gunObj", &ShellEjection::gunObj);
}

ZK_REGISTER_COMPONENT(Ironsights)
ZK_REGISTER_COMPONENT(CameraKick)
ZK_REGISTER_COMPONENT(Footsteps)
ZK_REGISTER_COMPONENT(WeaponEffects)
ZK_REGISTER_COMPONENT(ShellEjection)
