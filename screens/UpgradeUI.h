#pragma once
// The defence upgrade of the mode screen set: holding the upgrade button
// spends a small share of the next level's price every step and fills a bar;
// a full bar raises PlayerR::level by one.
//
// UpgradeScreen is the part both defence screens share (this one, game
// state 14, opened from the attribute tab, and the pre-battle screen
// UpgradeTjUI, state 17): the hold step, run once per frame while the hold
// button (UpgradeBtnClick) is down and the game state is the screen's own,
// and the drawing of the labels and the bar.
#include "engine/core/Component.h"

namespace engine {
class Tween;
class UiLabel;
class UiProgressBar;
}  // namespace engine

class UpgradeScreen : public engine::Component {
    ZK_COMPONENT(UpgradeScreen, engine::Component)
public:
    static constexpr int kStepShare = 50;      // a step costs the level's price / 50 (integer division)
    static constexpr float kStepFill = 0.06f;  // bar gained per step: 17 steps fill it in single precision

    engine::Handle<engine::Tween> ts;                     // the opening tween
    engine::Handle<engine::UiLabel> leftDefenseV;         // the level
    engine::Handle<engine::UiLabel> rightDefenseV;        // the next level
    engine::Handle<engine::UiLabel> needCoins;            // coins still needed for the next level
    engine::Handle<engine::UiLabel> nd;                   // the "need" sentence
    engine::Handle<engine::UiLabel> tjUpgradeTo;          // the recommendation sentence
    engine::Handle<engine::UiProgressBar> defenseSlider;  // progress toward the next level, 0 to 1
    engine::Handle<engine::Object> upgradePS;             // declared for the scene; nothing uses it
    float intervalTime = 0.01f;                           // seconds between steps
    float preTime = 0;                                    // game time of the last step
    int preState = 0;

    static void bind(engine::ClassBinder<UpgradeScreen>& b);
    void onFrame() override;

    // One hold step: at most one per frame, and only once more than
    // intervalTime has passed since the last one. A step the balance cannot
    // pay (the rest would be 0 or less) says "Not Enough Coins." and changes
    // nothing, not even the step time.
    void UpgradeBtnOnPress();

    // The bar's value; kept here as well, so the steps add up the same
    // without a bar on screen.
    float bar() const { return bar_; }

protected:
    // The state in which this screen's steps run.
    virtual int ownState() const = 0;
    // The labels and the bar drawn from the profile.
    void drawUpgrade();
    void setBar(float value);

private:
    float bar_ = 0;
};

class UpgradeUI : public UpgradeScreen {
    ZK_COMPONENT(UpgradeUI, UpgradeScreen)
public:
    static engine::Handle<UpgradeUI> upgradeUIScript;  // published when it starts

    engine::Handle<engine::Object> upgradeUI;  // the screen's root

    static void bind(engine::ClassBinder<UpgradeUI>& b);
    void onStart() override;

    // true: the tween replayed, the state remembered, the screen shown in
    // state 14 and drawn; false: hidden.
    void ShowUpgrade(bool bShow);
    void ShowUpgrade2() { drawUpgrade(); }
    // "OK": back to the remembered state, the progress saved, the hub on its
    // attribute tab, the screen hidden. Reads BtnClick::btnname.
    void QUpgradeDefenseBtnResponse();
    void ClickOut();

protected:
    int ownState() const override;
};
