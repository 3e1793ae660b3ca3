#pragma once
// The weapon view on the player: field of view and the gun's on-screen pose.
// For now it carries only the state the walker, the weapon set and the
// weapons read and write; the pose itself is not computed yet.
#include "engine/core/Component.h"

class Ironsights : public engine::Component {
    ZK_COMPONENT(Ironsights, engine::Component)
public:
    enum zoomType : int { hold = 0, toggle = 1, both = 2 };

    engine::Handle<engine::Object> gunObj;  // the current weapon slot, set by the weapon set
    engine::Handle<engine::Object> gun;     // its transform's object
    zoomType zoomMode = both;               // the player body derives its zoom delay from it
    bool reloading = false;                 // written by the weapons
    float switchMove = 0;                   // gun offset while switching weapons
    float climbMove = 0;                    // gun offset while climbing

    static void bind(engine::ClassBinder<Ironsights>& b);
};
