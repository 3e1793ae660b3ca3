#pragma once
// The new-player gift panel (game state 22): the AWP, coins and items. It
// opens from the top bar, after the coin-pack panel closes and from the
// heads-up display, but never once the profile holds the gift; its
// advertising object then hides itself. Nothing grants the gift yet
// (getNewPGiftRet has no caller). Its handler is bound to its buttons behind
// the router.
#include "engine/core/Component.h"

namespace engine {
class Tween;
}

class NewPGiftUI : public engine::Component {
    ZK_COMPONENT(NewPGiftUI, engine::Component)
public:
    static engine::Handle<NewPGiftUI> newpGiftUIScript;  // published when it starts

    engine::Handle<engine::Object> newpGiftUI;    // the panel's root
    engine::Handle<engine::Tween> newpGiftScale;  // the opening tween
    engine::Handle<engine::Object> libaoObj;      // what advertises the gift
    bool bShowLiBao = true;
    int preState = 0;

    static void bind(engine::ClassBinder<NewPGiftUI>& b);
    void onStart() override;
    void onFrame() override;

    // true: opens unless the gift is held; false: back to the remembered state, hidden.
    void ShowNewPGiftUI(bool bShow);
    // "Close"; "Get" does nothing. Reads BtnClick::btnname.
    void NewPGiftBtnResponse();
    // The grant of the gift.
    void getNewPGiftRet();
};
