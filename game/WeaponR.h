#pragma once
// One weapon of the catalogue: its fixed numbers from the "Weapons" resource
// and the player's saved state for it (owned, upgrade level, magazine, spare
// clips), each saved under its key followed by the weapon's sprite name.
//
// Properties are method pairs: x() reads, x(value) writes.
#include <memory>
#include <string>

#include "game/Masked.h"

namespace engine {
class Template;
}

class WeaponR {
public:
    float FRATES = 0;  // seconds between shots
    float RELOAD = 0;  // reload time, seconds
    int LV = 0;        // upgrade level, 0 to 5
    std::string name;
    std::string spriteName;
    bool bSniper = false;
    float initAttackPower = 0;
    int bulletsPerClip = 0;
    int clipPrice = 0;
    int watchAds = 0;          // ads that unlock it in the try-a-weapon flow; nothing sets it
    int watchedAds = 0;        // written to the store, never read back
    int tryGunWatchedAds = 0;  // ads watched toward a one-game trial
    float shootingInterval = 0;
    int bullets = 0;
    float attackPower2 = 0;  // power before upgrades
    bool active = false;     // owned
    int clips = 0;
    std::shared_ptr<engine::Template> pref;  // the model template of the current level

    // Lays the saved values over the record.
    void initWeapon();

    // With binit true and the key already saved: nothing (a catalogue value
    // seeds a fresh install without overwriting progress). Otherwise set,
    // write the key and save the store.
    void setActive(bool active, bool binit);
    void setClips(int clips, bool binit);
    void setBullets(int bullets, bool binit);
    // A gun brought to hand with an empty magazine (none is saved for a gun
    // never fired) gets a full one from its record's magazine size.
    void loadIfEmpty() {
        if (bullets <= 0) setBullets(bulletsPerClip, false);
    }
    void setLV(int lV, bool binit);

    int WatchedAds() const { return watchedAds; }
    void WatchedAds(int value);  // saved

    int price() const { return price_; }
    void price(int value) { price_ = value; }
    int getPrice() const { return price(); }
    void setPrice(int value) { price(value); }

    // attackPower2 raised by the level: level 5 doubles it.
    float attackPower() const;
    void attackPower(float value) { attackPower2 = value; }

    int UpgradeToLvNeedCoins() const;
    void SetShootingInterval(float si2) { shootingInterval = si2; }

    const std::string& getName() const { return name; }
    void setName(std::string n) { name = std::move(n); }
    const std::string& getSpriteName() const { return spriteName; }
    void setSpriteName(std::string s) { spriteName = std::move(s); }
    int getBullets() const { return bullets; }
    int getBulletsPerClip() const { return bulletsPerClip; }
    void setBulletsPerClip(int b) { bulletsPerClip = b; }
    float getInitAttackPower() const { return initAttackPower; }
    void setInitAttackPower(float p) { initAttackPower = p; }
    int getClipPrice() const { return clipPrice; }
    void setClipPrice(int p) { clipPrice = p; }
    bool isActive() const { return active; }
    int getClips() const { return clips; }
    float getFRATES() const { return FRATES; }
    void setFRATES(float f) { FRATES = f; }
    float getRELOAD() const { return RELOAD; }
    void setRELOAD(float r) { RELOAD = r; }
    int getLV() const { return LV; }
    const std::shared_ptr<engine::Template>& getPref() const { return pref; }
    void setPref(std::shared_ptr<engine::Template> p) { pref = std::move(p); }

private:
    std::string key(const char* prefix) const { return prefix + spriteName; }

    Masked<int> price_;
};
