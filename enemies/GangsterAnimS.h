#pragma once
// The sniper gangster's clip driver, on the gangster's object beside its
// Animation: plays clips by name ("playAnimByName"), the death and reload
// clips once and every other clip in a loop, cross-faded; when a reload clip
// has run out it tells the gangster ("ReloadComplete").
//
// The check runs in the late pass, after the world has stepped the clips, so
// the gangster hears of the reload's end before it asks for the clip again.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animation;
}

class GangsterAnimS : public engine::Component {
    ZK_COMPONENT(GangsterAnimS, engine::Component)
public:
    static constexpr float kFastClipSpeed = 2;  // the running-shot clips play at double speed

    bool bReload = false;  // a reload clip is playing
    std::string current;   // the clip asked for last
    engine::Handle<engine::Animation> anim;

    static void bind(engine::ClassBinder<GangsterAnimS>& b);
    void onCreate() override;
    void onLateFrame() override;

    // An unknown name plays nothing.
    void playAnimByName(const std::string& animName);
};
