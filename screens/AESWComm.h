#pragma once
// The hub of the mode screen set: four tabs (0 weapons, 1 equipment, 2 item
// packs, 3 attributes; game states 2 to 5) whose panels are the screens
// WeaponUI, EquipUI, ShopUI and AttributeUI, a highlight per tab and a tab
// effect that moves under the current tab. "Exit" and the back key open the
// set's exit dialog. Its handler is bound to the hub's
// buttons in the scene, behind the router's recording of the clicked name.
#include <string>
#include <vector>

#include "engine/core/Component.h"

class AESWComm : public engine::Component {
    ZK_COMPONENT(AESWComm, engine::Component)
public:
    static engine::Handle<AESWComm> aeswComm;  // published when it starts, cleared when destroyed

    engine::Handle<engine::Object> aeswObj;
    std::vector<engine::Handle<engine::Object>> pitchSprites;  // one highlight per tab, in tab order
    std::vector<engine::Handle<engine::Object>> tabs;          // the tab buttons, in tab order
    engine::Handle<engine::Object> tabEf;
    int i = 0;  // the current tab

    static void bind(engine::ClassBinder<AESWComm>& b);
    void onStart() override;
    // The back key on the hub or the mode select, on its release, opens the exit dialog.
    void onFrame() override;
    void onDestroy() override;

    // true: the hub on its weapon tab and the top bar refreshed; false: the hub's root hidden.
    void ShowAESWComm(bool bShow);
    // Switches to the tab of that button name ("0Weapon", "1Equip", "2Shop",
    // "3Nature"); any other name changes nothing but the highlight. Returns 0.
    int ShowCommBtn(const std::string& btnname);
    // The hub on its weapon tab filtered by the weapon class (QWPType), first entry selected.
    void ShowWeapon(int qType);
    // The hub on its equipment tab at the equipment class (PropsClassify).
    void ShowEquip(int pc);
    // Highlight i shown alone; the tab effect under tab i.
    void ShowTab(int i);
    void AESWCommBtnResponse();

    // The four tab panels hidden (the hub's root stays as it is).
    void HideTabs();
    // The exit dialog ("Exit" on the hub, the back key), the set's one way to quit.
    static void openExitDialog();

private:
    enum Tab : int { WeaponTab, EquipTab, ShopTab, AttributeTab };
    void hideTabsBut(int keep);
    // The tab's state set, the other panels hidden, `i` = tab.
    void enterTab(int tab);
};
