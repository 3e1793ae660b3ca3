#pragma once
// The equipment catalogue: every item of the "props" resource with its
// saved count laid over it, sorted into gloves, armours and grenades (lists
// the player selects from) and the single medical kit, decoy and radar.
#include <memory>
#include <string_view>
#include <vector>

#include "game/PropR.h"

class CatalogueXml;

class PropManagerR {
public:
    // Reads the "props" resource. Throws engine::DataError (the file, item,
    // field and reason) when it is missing or damaged: the game cannot run without its equipment.
    PropManagerR();
    // Reads the given catalogue text instead of the resource.
    explicit PropManagerR(std::string_view xml);

    // Lists address items owned by allProps.
    std::vector<PropR*> allProps;
    std::vector<PropR*> gloves, armors, grenades;
    PropR* medical = nullptr;  // never null: an empty record when the catalogue has none
    PropR* decoy = nullptr;
    PropR* radar = nullptr;
    int curSelectedGlove = 0;  // positions in their lists
    int curSelectedArmor = 0;
    int curSelectedGrenade = 0;

    const std::vector<PropR*>& getAllProps() const { return allProps; }
    const std::vector<PropR*>& getGloves() const { return gloves; }
    const std::vector<PropR*>& getArmors() const { return armors; }
    const std::vector<PropR*>& getGrenades() const { return grenades; }
    PropR* getMedical() const { return medical; }
    PropR* getDecoy() const { return decoy; }
    PropR* getRadar() const { return radar; }
    // nullptr outside the list.
    PropR* getGlove(int index) const { return at(gloves, index); }
    PropR* getArmor(int index) const { return at(armors, index); }
    PropR* getGrenade(int index) const { return at(grenades, index); }

    // Saved at once.
    void setCurSelectedGlove(int csg);
    void setCurSelectedArmor(int csa);
    void setCurSelectedGrenade(int csg);
    // The selected item of each list; the first one when the selection lies
    // outside the list, nullptr only for an empty list.
    PropR* getCurSelectedGloves() const { return selected(gloves, curSelectedGlove); }
    PropR* getCurSelectedArmor() const { return selected(armors, curSelectedArmor); }
    PropR* getCurSelectedGrenades() const { return selected(grenades, curSelectedGrenade); }
    int getCurSelectedGlovesCount() const { return countOf(getCurSelectedGloves()); }
    int getCurSelectedArmorCount() const { return countOf(getCurSelectedArmor()); }
    int getCurSelectedGrenadesCount() const { return countOf(getCurSelectedGrenades()); }

    // Gloves, armour and grenades are the classes that can be equipped.
    static bool ifNeedEquipBtn(const PropR& prop);
    void EquipProp(const PropR& prop);
    bool IfEquipThisProp(const PropR& prop) const;
    void SetDecoyPref(std::shared_ptr<engine::Template> go) { decoy->pref = std::move(go); }

private:
    void build(const CatalogueXml& xml);
    static PropR* at(const std::vector<PropR*>& list, int index);
    static PropR* selected(const std::vector<PropR*>& list, int index);
    static int countOf(const PropR* p) { return p ? p->count : 0; }

    std::vector<std::unique_ptr<PropR>> owned_;
};
