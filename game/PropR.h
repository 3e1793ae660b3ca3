#pragma once
// One item of equipment: gloves, armour, a grenade, the medical kit, the
// decoy or the radar. Its count and wear are saved as "P.count" and
// "P.damage" + sprite name, straight into the preferences store.
#include <memory>
#include <string>

#include "game/Masked.h"
#include "game/PropsClassify.h"

namespace engine {
class Template;
}

class PropR {
public:
    int pc = PropsClassify::ALL;
    std::string name;
    std::string spriteName;
    std::string desc;
    int index = 0;   // position within its class list
    int count = 0;   // never below 0
    int power = 0;   // armour: extra health; gloves: crosshair spread; decoy: cool-down
    int damage = 0;  // wear
    int resistance = 0;
    std::shared_ptr<engine::Template> pref;  // the decoy's egg template

    void initProp();
    // With binit true and the key already saved: nothing. Otherwise set,
    // write and save; a negative count is stored as 0.
    void setCount(int count, bool binit);
    void setDamage(int damage, bool binit);

    int price() const { return price_; }
    void price(int value) { price_ = value; }
    int getPrice() const { return price(); }
    void setPrice(int value) { price(value); }

    int getPc() const { return pc; }
    void setPc(int value) { pc = value; }
    const std::string& getName() const { return name; }
    void setName(std::string n) { name = std::move(n); }
    const std::string& getSpriteName() const { return spriteName; }
    void setSpriteName(std::string s) { spriteName = std::move(s); }
    const std::string& getDesc() const { return desc; }
    void setDesc(std::string d) { desc = std::move(d); }
    int getCount() const { return count; }
    int getPower() const { return power; }
    void setPower(int p) { power = p; }
    int getDamage() const { return damage; }
    int getResistance() const { return resistance; }
    void setResistance(int r) { resistance = r; }
    const std::shared_ptr<engine::Template>& getPref() const { return pref; }
    void setPref(std::shared_ptr<engine::Template> p) { pref = std::move(p); }
    void setIndex(int i) { index = i; }

private:
    Masked<int> price_;
};
