#pragma once
// The equipment tab of the mode set's hub (game state 3): the items of one
// class (gloves, armour, grenades as a list; the medkit and the decoy as one
// item each), bought one at a time for coins and equipped, and the seven
// equipped slots (0 gloves, 1 armour, 2 medkit, 3 grenade, 4 decoy, 5 main
// gun, 6 sub gun). Its handler is bound to the tab's buttons in the scene;
// an item entry's buttons act on the entry they sit on ("Frame" + number).
#include <vector>

#include "engine/core/Component.h"

class PropR;

class EquipUI : public engine::Component {
    ZK_COMPONENT(EquipUI, engine::Component)
public:
    static engine::Handle<EquipUI> equipUIScript;  // published when created, cleared when destroyed

    engine::Handle<engine::Object> equipObj;
    // The item entry copied per item (kept hidden): sprite "Mine", labels
    // "Num", "Title", "desc", "price", "buycount", "equip", buttons
    // "ButtonBuy" and "ButtonEquip".
    engine::Handle<engine::Object> propItemTran;
    std::vector<engine::Handle<engine::Object>> propItemsArray;
    // The seven slots, each with a "prop" sprite and a "Label" shown while it is empty.
    std::vector<engine::Handle<engine::Object>> equipProps;
    int pc = 1;  // the class shown (PropsClassify), gloves at start

    static void bind(engine::ClassBinder<EquipUI>& b);
    void onCreate() override;
    void onDestroy() override;

    // true: the tab shown with the class `pc` and the slots; false: hidden.
    void ShowEquip(bool bShow);
    void ShowEquip(int pc);
    void ShowEquipItemOrList();
    void ShowEquipItemList(const std::vector<PropR*>& props);
    void ShowEquipItem(PropR& prop);
    void ShowEquiped();
    void EuipeBtnResponse();

private:
    // The item of the entry the clicked button sits on, in the class shown; nullptr when none.
    PropR* clickedItem() const;
    void redraw();
};
