#pragma once
// The weapon tab of the mode set's hub (game state 2): a scrolling list of
// the guns of one class (QWPType), the selected gun's picture and figures,
// and buttons that equip it, upgrade it up to level 5 and buy clips for it.
// Its handler is bound to the tab's buttons in the scene.
//
// Gun pictures are drawn at the scale of one reference sprite, "ak47_gold":
// the selected gun's picture has that sprite's size scaled to the picture's
// authored size, so every gun keeps its own proportions.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
class UiGrid;
class UiLabel;
class UiProgressBar;
class UiScrollView;
class UiSprite;
}  // namespace engine
class WeaponR;

class WeaponUI : public engine::Component {
    ZK_COMPONENT(WeaponUI, engine::Component)
public:
    static engine::Handle<WeaponUI> weaponUIScript;  // published when created, cleared when destroyed

    engine::Handle<engine::Object> weaponObj;
    engine::Handle<engine::Object> wpParent;  // the list entries' parent
    engine::Handle<engine::Object> weapon;    // the list entry copied per gun (kept hidden), child "GunSprite"
    engine::Handle<engine::UiScrollView> uiScrollView;
    engine::Handle<engine::UiGrid> uiGrid;  // laid out with the list; entries are placed by hand
    engine::Handle<engine::UiLabel> damage, wpName, fRate, reload, clipCapacity, clipSize;
    engine::Handle<engine::UiLabel> unlockPrice, upgradeTo, upgradePrice;
    // The unlock block's second price: hidden whenever the block is shown;
    // its parent is the unlock block.
    engine::Handle<engine::UiLabel> unlockPrice2;
    engine::Handle<engine::Object> equipBtn, equip, maxedLv;
    std::vector<engine::Handle<engine::Object>> lvs;  // five level marks
    engine::Handle<engine::UiSprite> selectedWp;
    std::vector<engine::Handle<engine::UiSprite>> wpTypeSprites;  // one per filter button, in QWPType order
    std::shared_ptr<engine::Template> upgradeEf;                  // played under the tab on an upgrade
    engine::Handle<engine::UiProgressBar> attackSlider;

    std::vector<engine::Handle<engine::Object>> wpInsArray;  // the entries made from `weapon`
    std::span<const int> wpArray;                            // the gun indices of the filter
    int qwpType = 0;
    int curSelectedGun = 0;  // position within wpArray
    float wpScaleX = 1, wpScaleY = 1;

    WeaponUI();
    static void bind(engine::ClassBinder<WeaponUI>& b);
    void onCreate() override;
    void onDestroy() override;

    // true: the tab shown, its list rebuilt and the selected gun and filter drawn; false: hidden.
    void ShowWeapon(bool bShow);
    // The filter set to qType with its first gun selected, then shown as above.
    void ShowWeapon(int qType);
    void ShowWeaponList();
    void ShowWpProperties();
    void SelectTypeBtn(int typeIndex);
    void SwitchWpArray();
    void WeaponBtnResponse();
    // The selected gun redrawn after an unlock, with its sound and the top bar.
    void UnlockWeaponSuccess();

    // The gun at the selected position of the list; nullptr when there is none.
    WeaponR* SelectedWeapon() const;

private:
    void selectEntry(int n);
    void upgrade(WeaponR& w);
    void buyClips(WeaponR& w);
};
