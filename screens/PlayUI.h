#pragma once
// The heads-up display of a level; the router hands it the clicks of game
// state 0. Its one-shot flags are raised by its buttons and cleared by the
// player code that consumes them.
#include "engine/core/Component.h"

class PlayUI : public engine::Component {
    ZK_COMPONENT(PlayUI, engine::Component)
public:
    static engine::Handle<PlayUI> playUIScript;  // published when created
    static float gStartCoolTime;                 // game time of the last arm-model grenade throw
    static float gCoolTime;                      // grenade cool-down, seconds

    bool bJump = false;      // walker jumps; cleared by the player body
    bool bCrouch = false;    // walker toggles crouching; cleared by the player body
    bool bZoom = false;      // player body toggles the weapon zoom; cleared there
    bool bReload = false;    // the weapon starts a reload and clears it
    bool bSight = false;     // looking through a sniper scope
    bool bShooting = false;  // a scoped shot's re-entry is pending
    bool bHide = false;      // enemies hold fire while set; nothing sets it
    engine::Handle<engine::Object> bloodTweenAlpha;  // the hit flash; the player body restarts its tween

    static void bind(engine::ClassBinder<PlayUI>& b) {
        b.method("PlayBtnResponse", &PlayUI::PlayBtnResponse);
        b.field("bloodTweenAlpha", &PlayUI::bloodTweenAlpha);
    }
    void onCreate() override { playUIScript = this; }

    // The router's click handler; reads BtnClick::btnname.
    void PlayBtnResponse() {}
    // Refreshes health, ammunition, coins and item counts after any change.
    void updatePlayData() {}
    // Opens (state 0, the level runs) or closes the display.
    void ShowPlay(bool bShow);
    // A scoped shot leaves the scope and re-enters it after the fire interval.
    void ShowWpFromSniper() {}
    // Shows and hides the weapon switch buttons.
    void ShowWp() {}
    void HideWp() {}
};
