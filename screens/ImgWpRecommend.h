#pragma once
// The in-battle weapon offer of a level: it stops the game time, shows a
// random unowned gun and lends it for the rest of the battle after a
// rewarded ad. The panel is this component's object, with "ImgBg/BtnExit",
// "ImgBg/Weapons" (one picture per gun, named by its GUNS name) and
// "ImgBg/TxtName" below it.
#include "engine/core/Component.h"

class ImgWpRecommend : public engine::Component {
    ZK_COMPONENT(ImgWpRecommend, engine::Component)
public:
    static bool isTest;  // a trial was just granted: the next Show closes instead

    int curGun = 0;
    int preGameState = 0;  // not used

    static void bind(engine::ClassBinder<ImgWpRecommend>& b);
    void onCreate() override;

    void Show();
    void Hide();
    void ShowWeapon(int num);
    // The try button: a rewarded ad whose reward is TryGunAd.
    void TryGun();
    void TryGunAd();
    void ShowExitButton();

private:
    // The display's weapon button ("rightbottom/WpBtn" below the display's root).
    engine::Object* weaponButton() const;
};
