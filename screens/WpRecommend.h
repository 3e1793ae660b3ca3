#pragma once
// The weapon recommendation panel (game state 43): one gun the player does
// not own, to try for one battle after a rewarded ad or to unlock by watching
// ads; owned guns can be equipped from its rows, and an opening on the
// grenade slot is a gift of grenades. The router hands it the clicks of state 43.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Tween;
class UiLabel;
}  // namespace engine

class WpRecommend : public engine::Component {
    ZK_COMPONENT(WpRecommend, engine::Component)
public:
    static engine::Handle<WpRecommend> wpRecommendScript;  // published when it starts
    // The owned main and sub gun before a trial, restored by the level end;
    // GUNS::NULL until a trial sets them.
    static int preMainGun;
    static int preSubGun;
    static inline const std::string RewardBombGetedStr = "RewardBombGetedStr";

    engine::Handle<engine::Object> wpRecommendObj;  // the panel, made from "UIPrefs/WpRecommend"
    int preGameState = 0;
    int curGun = 0;
    int recoGun = 0;
    engine::Handle<engine::UiLabel> wpName;  // "front/GunName"
    engine::Handle<engine::Object> bg1;      // "Bg1"
    engine::Handle<engine::Tween> ts;        // the panel's opening tween
    std::vector<int> al;

    static void bind(engine::ClassBinder<WpRecommend>& b);
    void onCreate() override;
    void onStart() override;

    bool RewardBombGeted() const { return rewardBombGeted; }
    void RewardBombGeted(bool value);  // saved

    // true: the panel on `gun` (a random unowned gun when that one is owned or
    // has no record; nothing opens when every gun is owned); false: closed,
    // back to the state it was opened from.
    void Show(bool bShow, int gun);
    // A uniformly random gun 0 to 7 that is not owned, or -1 when all are
    // (the grenade slot is never offered).
    static int ShowRandowGun();
    void ShowWeapon(bool bShow);
    void UpdateData();
    // The router's click handler; reads BtnClick::btnname.
    void WpRecommendBtnResponse();
    // The rewarded ads' actions: lend the gun for one battle; count toward unlocking it.
    void TryGun();
    void Reward();

private:
    engine::Object* child(const std::string& path) const;
    void show(const std::string& path, bool on) const;
    // Puts `gun` in hand in a level, or equips it in the menu scene.
    void giveGun(int gun);
    bool rewardBombGeted = false;
};

// The one recommended gun of the mode screen set: a random gun of the first
// list that is not owned, else of the fallback list, else none. Both lists
// hold only the AWP, so it is the AWP until that is owned, then -1.
class WeaponRecommend {
public:
    static std::vector<int> WR1;
    static std::vector<int> WR2;
    static std::vector<int> wrAl;  // working list

    static int getRecommendWeaponIndex();

private:
    static int pick(const std::vector<int>& list);
};
