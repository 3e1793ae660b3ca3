#pragma once
// The level's weapon offer that sells one gun for coins (game state 18),
// opened by the display's "RecommandWP" button; closing returns to the display.
#include "engine/core/Component.h"

namespace engine {
class UiLabel;
class UiSprite;
}  // namespace engine

class TJWpUI : public engine::Component {
    ZK_COMPONENT(TJWpUI, engine::Component)
public:
    static engine::Handle<TJWpUI> tJWpUIScript;  // published when created

    engine::Handle<engine::Object> tJWpUI;  // the panel's root
    engine::Handle<engine::UiLabel> gunName;
    engine::Handle<engine::UiSprite> gunSprite;
    engine::Handle<engine::UiLabel> price;
    int curTjWeapon = 0;
    float wpScaleX = 1, wpScaleY = 1;  // the gun picture's size against its atlas sprite
    int preState = 0;                  // stored, not restored

    static void bind(engine::ClassBinder<TJWpUI>& b);
    void onCreate() override { tJWpUIScript = this; }
    void onStart() override;

    void ShowRecommandWp(int twp);
    // The panel's buttons ("OK", "Unlock"); reads BtnClick::btnname.
    void TJWpBtnResponse();
    void CloseRecommandUI();
    void UnlockWeaponCallback2();
};
