/*
 * Ties the sound events of a sniper rifle and a knife to their clips. bind exposes the clips as
 * data fields, then passes the step table to bindSoundSteps.
 */
#include "enemies/QGangsterSoundController.h"

#include "enemies/GangsterSoundControllerNew.h"

namespace {

using T = QGangsterSoundController;

// A row holds the event name, a getter for its clip, the follow-up event and its delay in seconds.
// Counted from "JujiClipSound", the reload clips come at 0, 1, 1.5 and 2 s.
const SoundStep<T> kSniperAndKnifeSteps[] = {
    {"JujiShootSound", [](const T& c) { return c.awpShoot; }, nullptr, 0},
    {"JujiClipSound", [](const T& c) { return c.awpClipout; }, "JujiClipInSound", 1.0f},
    {"JujiClipInSound", [](const T& c) { return c.awpClipin; }, "JujiBoltpullSound", 0.5f},
    {"JujiBoltpullSound", [](const T& c) { return c.awpBoltpullback; }, "JujiBoltpull2Sound", 0.5f},
    {"JujiBoltpull2Sound", [](const T& c) { return c.awpBoltpullforward; }, nullptr, 0},
    {"KnifeShoot",
     [](const T& c) {
         // An empty list yields no clip; otherwise knifeShootIndex must stay below the list's
         // size.
         return c.knifeShoot.empty() ? nullptr : c.knifeShoot[static_cast<std::size_t>(c.knifeShootIndex)];
     },
     nullptr, 0},
};

}  // namespace

void QGangsterSoundController::bind(engine::ClassBinder<QGangsterSoundController>& b) {
    b.field("awpShoot", &T::awpShoot).field("awpClipin", &T::awpClipin).field("awpClipout", &T::awpClipout);
    b.field("awpBoltpullback", &T::awpBoltpullback).field("awpBoltpullforward", &T::awpBoltpullforward);
    b.field("knifeShoot", &T::knifeShoot);
    bindSoundSteps(b, kSniperAndKnifeSteps);
}

ZK_REGISTER_COMPONENT(QGangsterSoundController)
ZK_REGISTER_COMPONENT(GangsterSoundControllerNew)
