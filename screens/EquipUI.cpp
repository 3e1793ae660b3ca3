/*
 * Draws the equipment tab from the prop and weapon managers and carries out its clicks. The
 * selection is held in pc: a class button sets it, and it then decides which items are listed,
 * which item a clicked entry stands for and whether that item can be equipped. Entries hold no
 * item themselves; the number in an entry's name is the link back to the manager, so drawing and
 * clickedItem must agree on class and numbering. A purchase or an equip changes the manager first
 * and then rebuilds entries and slots from it.
 */
#include "screens/EquipUI.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiWidget.h"
#include "game/GameR.h"
#include "game/GameStringR.h"
#include "game/PropManagerR.h"
#include "game/PropsClassify.h"
#include "game/WeaponManagerR.h"
#include "screens/AESWComm.h"
#include "screens/BtnClick.h"
#include "screens/CommonUI.h"
#include "screens/ModeScreen.h"
#include "screens/QWPType.h"
#include "screens/ScreenText.h"
#include "screens/ScreenUi.h"
#include "screens/Shop.h"

engine::Handle<EquipUI> EquipUI::equipUIScript;

ZK_PROCESS_STATE_VALUES(EquipUI, EquipUI::equipUIScript);

namespace {

constexpr float kEntrySpacing = 100;  // units between item entries
constexpr const char* kEntryName = "Frame";

// Slot numbers of equipProps.
enum Slot : int { GlovesSlot, ArmorSlot, MedicalSlot, GrenadeSlot, DecoySlot, MainGunSlot, SubGunSlot };

// Null when the child is missing or lacks the component, so the setters below skip a part that an
// entry or slot was laid out without.
template <class T>
T* child(engine::Object& o, std::string_view name) {
    engine::Object* c = o.findChild(name);
    return c ? c->getComponent<T>() : nullptr;
}

void setChildText(engine::Object& o, std::string_view name, std::string text) {
    if (auto* l = child<engine::UiLabel>(o, name)) l->text = std::move(text);
}

void setChildSprite(engine::Object& o, std::string_view name, const std::string& sprite) {
    if (auto* s = child<engine::UiSprite>(o, name)) s->setSpriteName(sprite);
}

// The classes with an equipped choice. It decides three things alike: whether an entry shows
// Equip, whether a purchase equips the item at once, and whether "ButtonEquip" acts.
bool listed(int pc) {
    return pc == PropsClassify::Gloves || pc == PropsClassify::Armor || pc == PropsClassify::Grenade;
}

}  // namespace

void EquipUI::bind(engine::ClassBinder<EquipUI>& b) {
    b.field("equipObj", &EquipUI::equipObj);
    b.field("propItemTran", &EquipUI::propItemTran);
    b.field("equipProps", &EquipUI::equipProps);
    b.field("pc", &EquipUI::pc);
    b.method("EuipeBtnResponse", &EquipUI::EuipeBtnResponse);
}

void EquipUI::onCreate() { equipUIScript = this; }

void EquipUI::onDestroy() {
    // A newer tab may have published itself before this one is destroyed; its handle must survive.
    if (equipUIScript.get() == this) equipUIScript = {};
}

void EquipUI::ShowEquip(bool bShow) {
    screenui::show(equipObj, bShow);
    if (!bShow) return;
    ShowEquipItemOrList();
    ShowEquiped();
}

// A number picks this overload and a literal true the other, which keeps pc as it is.
void EquipUI::ShowEquip(int propClass) {
    pc = propClass;
    ShowEquip(true);
}

void EquipUI::ShowEquipItemOrList() {
    PropManagerR* props = GameR::propManager.get();
    if (!props) return;
    switch (pc) {
        case PropsClassify::Gloves: ShowEquipItemList(props->gloves); break;
        case PropsClassify::Armor: ShowEquipItemList(props->armors); break;
        case PropsClassify::Grenade: ShowEquipItemList(props->grenades); break;
        case PropsClassify::Medical: ShowEquipItem(*props->medical); break;
        case PropsClassify::Decoy: ShowEquipItem(*props->decoy); break;
        default: break;
    }
}

// Rebuilds the list from nothing: the copies of the last call are destroyed, the template is
// hidden, and one copy per item is made beside it. Without a template the old entries are still
// removed.
void EquipUI::ShowEquipItemList(const std::vector<PropR*>& items) {
    for (const auto& entry : propItemsArray)
        if (entry) entry->world().destroy(*entry);
    propItemsArray.clear();
    if (!propItemTran) return;
    propItemTran->setActive(false);
    const engine::Transform& shape = propItemTran->transform();
    const PropManagerR* props = GameR::propManager.get();
    for (std::size_t k = 0; k < items.size(); ++k) {
        const PropR& item = *items[k];
        engine::Object* entry = engine::instantiate(*propItemTran, propItemTran->parent());
        if (!entry) break;
        // Entries run downwards from the template's place: with 100 units between them, item 0
        // sits on it and item 2 is 200 lower.
        entry->transform().setLocalPosition(shape.localPosition() - engine::Vec3{0, kEntrySpacing * k, 0});
        entry->transform().setLocalScale(shape.localScale());
        entry->setActive(true);
        setChildSprite(*entry, "Mine", item.spriteName);
        setChildText(*entry, "Num", GameStringR::QTY + std::to_string(item.count));
        setChildText(*entry, "Title", item.name);
        setChildText(*entry, "desc", item.desc);
        setChildText(*entry, "price", std::to_string(item.price()));
        // "ButtonBuy" buys one item.
        setChildText(*entry, "buycount", "Buy");
        // The medkit and the decoy are carried as they are bought: nothing
        // to equip, so their entries offer no Equip.
        const bool selectable = listed(pc);
        screenui::show(entry->findChild("ButtonEquip"), selectable);
        screenui::show(entry->findChild("equip"), selectable);
        const bool equipped = props && props->IfEquipThisProp(item);
        setChildText(*entry, "equip", std::string(equipped ? GameStringR::EQUIPED : GameStringR::EQUIP));
        // clickedItem reads this number back as the index within the class, so k must stay the
        // item's position in the manager's own list.
        entry->setName(kEntryName + std::to_string(k));
        propItemsArray.emplace_back(entry);
    }
}

void EquipUI::ShowEquipItem(PropR& prop) { ShowEquipItemList({&prop}); }

void EquipUI::ShowEquiped() {
    const PropManagerR* props = GameR::propManager.get();
    if (!props) return;
    auto slot = [&](int s) -> engine::Object* {
        return s < static_cast<int>(equipProps.size()) ? equipProps[static_cast<std::size_t>(s)].get() : nullptr;
    };
    // Indexed by slot number, so the order must follow the Slot values 0 to 4.
    const PropR* items[] = {props->getCurSelectedGloves(), props->getCurSelectedArmor(), props->medical,
                            props->getCurSelectedGrenades(), props->decoy};
    for (int s = GlovesSlot; s <= DecoySlot; ++s) {
        engine::Object* o = slot(s);
        if (!o) continue;
        const PropR* item = items[s];
        const bool empty = !item || item->count <= 0;
        screenui::show(o->findChild("Label"), empty);
        screenui::show(o->findChild("prop"), !empty);
        if (!empty) setChildSprite(*o, "prop", item->spriteName);
    }
    const WeaponManagerR* guns = GameR::weaponManager.get();
    if (!guns) return;
    const std::pair<int, int> gunSlots[] = {{MainGunSlot, guns->getCurSelectedMainGun()},
                                            {SubGunSlot, guns->getCurSelectedSubGun()}};
    for (auto [s, gun] : gunSlots) {
        engine::Object* o = slot(s);
        if (!o) continue;
        // A gun slot reads "Empty" only without a gun in it, as the item slots do.
        const WeaponR* w = guns->GetWeapon(gun);
        screenui::show(o->findChild("Label"), !w);
        screenui::show(o->findChild("prop"), w != nullptr);
        if (w) setChildSprite(*o, "prop", w->spriteName);
    }
}

void EquipUI::redraw() {
    ShowEquipItemOrList();
    ShowEquiped();
}

// Goes from the pressed button to its parent entry and takes the number from that name: in the
// grenade class a button on "Frame2" gives getGrenade(2). It has to run before redraw, which
// destroys the entry the button sits on.
PropR* EquipUI::clickedItem() const {
    PropManagerR* props = GameR::propManager.get();
    engine::Object* button = engine::UiSystem::currentButton();
    engine::Object* entry = button ? button->parent() : nullptr;
    if (!props || !entry) return nullptr;
    const int n = ScreenText::numberAfter(entry->name(), kEntryName);
    switch (pc) {
        case PropsClassify::Gloves: return props->getGlove(n);
        case PropsClassify::Armor: return props->getArmor(n);
        case PropsClassify::Grenade: return props->getGrenade(n);
        case PropsClassify::Medical: return props->medical;
        case PropsClassify::Decoy: return props->decoy;
        default: return nullptr;
    }
}

void EquipUI::EuipeBtnResponse() {
    static constexpr std::string_view kClassButtons[] = {"0Glove", "1Bulletproof", "2Item1", "3Item2", "4Item3"};
    const std::string& name = BtnClick::btnname;
    for (int k = 0; k < 5; ++k) {
        if (name != kClassButtons[k]) continue;
        // The button's place in the table is its offset from Gloves: "3Item2" has k = 3 and
        // selects Gloves + 3. The table must therefore keep the order of the PropsClassify values.
        pc = PropsClassify::Gloves + k;
        ShowEquipItemOrList();
        return;
    }
    if (name == "ButtonBuy") {
        PropR* item = clickedItem();
        if (!item) return;
        const bool equips = listed(pc);
        // The goods are handed over as part of the shop's purchase; the count goes up before
        // EquipProp, so the item is owned when it is equipped.
        const auto grant = [item, equips](int) {
            item->setCount(item->count + 1, false);
            if (equips) GameR::propManager->EquipProp(*item);
        };
        // One item was asked for, so any other result leaves the tab and the balance display as
        // they are.
        if (Shop::Buy(1, item->price(), grant) != 1) return;
        redraw();
        CommonUI::Refresh();
    } else if (name == "ButtonEquip") {
        PropR* item = listed(pc) ? clickedItem() : nullptr;
        if (!item) return;
        GameR::propManager->EquipProp(*item);
        redraw();
    } else if (name == "5MainWeapon") {
        if (AESWComm* hub = AESWComm::aeswComm.get()) hub->ShowWeapon(QWPType::MAINGUN);
    } else if (name == "6SubWeapon") {
        if (AESWComm* hub = AESWComm::aeswComm.get()) hub->ShowWeapon(QWPType::SUBGUN);
    }
}

ZK_REGISTER_COMPONENT(EquipUI)
