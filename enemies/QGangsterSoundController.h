#pragma once
// The weapon sound receiver of an armed enemy that may carry a rifle, a
// sniper rifle or a knife: the rifle chains of EnemyRifleSounds plus
// "JujiShootSound", "JujiClipSound" (→ 1 s "JujiClipInSound" → 0.5 s
// "JujiBoltpullSound" → 0.5 s "JujiBoltpull2Sound") and "KnifeShoot". The
// sniper and knife clips are the template's.
#include "enemies/EnemyRifleSounds.h"

class QGangsterSoundController : public EnemyRifleSounds {
    ZK_COMPONENT(QGangsterSoundController, EnemyRifleSounds)
public:
    Clip awpShoot, awpClipin, awpClipout, awpBoltpullback, awpBoltpullforward;
    std::vector<Clip> knifeShoot;
    int knifeShootIndex = 0;  // always the first stab clip

    // Data fields: the sniper and knife clips by their names.
    static void bind(engine::ClassBinder<QGangsterSoundController>& b);
};
