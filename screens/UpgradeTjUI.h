#pragma once
// The pre-battle screen of the mode screen set (game state 17): the defence
// upgrade block (zombie mode only) and the one recommended gun. Closing it
// from the map selection (state 1) or from the zombie level info (state 16,
// zombie mode) loads the level behind the progress panel; from any other
// state it returns there.
#include <string>

#include "screens/UpgradeUI.h"

namespace engine {
class UiSprite;
}

class UpgradeTjUI : public UpgradeScreen {
    ZK_COMPONENT(UpgradeTjUI, UpgradeScreen)
public:
    static engine::Handle<UpgradeTjUI> upgradeTjUIScript;  // published when it starts
    // The level scene being loaded: "map" at start, "map" + the current map once loading starts.
    static std::string LScene;

    engine::Handle<engine::Object> upgradeTjUI;  // the screen's root
    engine::Handle<engine::Object> upgradeObj;   // the upgrade block
    engine::Handle<engine::Object> tjObj;        // the gun offer block
    engine::Handle<engine::UiLabel> gunName;
    engine::Handle<engine::UiSprite> gunSprite;
    engine::Handle<engine::UiLabel> price;
    int curTjWeapon = -1;              // the offered gun, -1 for none
    float wpScaleX = 1, wpScaleY = 1;  // the gun picture against the reference sprite

    static void bind(engine::ClassBinder<UpgradeTjUI>& b);
    void onStart() override;

    // true: the tween replayed, the state remembered, state 17, the blocks
    // drawn; with nothing to offer the screen closes at once. false: hidden.
    void ShowUpgradeTj(bool bShow);
    // Draws the upgrade block; true while the defence level is below the
    // zombie level reached (the level the screen recommends).
    bool ShowUpgrade2();
    // Draws the offered gun; false (the offer hidden) when there is none.
    bool ShowRecommandWp();
    void CloseUT();
    // "OK": the progress saved, then CloseUT. "Unlock" does nothing here.
    void UpgradeDefenseTjBtnResponse();
    void UnlockWeaponCallback();

protected:
    int ownState() const override;

private:
    void startLoading();
};
