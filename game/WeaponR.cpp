#include "game/WeaponR.h"

#include <type_traits>

#include "game/SavePrefs.h"

void WeaponR::initWeapon() {
    bullets = SavePrefs::GetInt(key("W.bullet"));
    clips = SavePrefs::GetInt(key("W.clips"));
    LV = SavePrefs::GetInt(key("W.LV"));
    active = SavePrefs::GetBool(key("W.active"));
    // Nothing writes this key; it lets a saved value override the catalogue's power.
    const float saved = SavePrefs::GetFloat(key("W.attackPower"));
    attackPower2 = saved > 0 ? saved : initAttackPower;
}

namespace {

// The seeding setter: skipped when only seeding over a saved key; else set,
// write and save (a seed inside a catalogue's Transaction saves with the rest).
template <class T>
void seedOrSave(const std::string& key, bool binit, T& field, T value) {
    if (SavePrefs::SkipSeed(key, binit)) return;
    field = value;
    if constexpr (std::is_same_v<T, bool>) SavePrefs::SetBool(key, value);
    else SavePrefs::SetInt(key, value);
    SavePrefs::Flush();
}

}  // namespace

void WeaponR::setActive(bool value, bool binit) { seedOrSave(key("W.active"), binit, active, value); }
void WeaponR::setClips(int value, bool binit) { seedOrSave(key("W.clips"), binit, clips, value); }
void WeaponR::setBullets(int value, bool binit) { seedOrSave(key("W.bullet"), binit, bullets, value); }
void WeaponR::setLV(int value, bool binit) { seedOrSave(key("W.LV"), binit, LV, value); }

void WeaponR::WatchedAds(int value) {
    watchedAds = value;
    SavePrefs::SetInt(key("W.WatchedAds"), value);
    SavePrefs::Flush();
}

float WeaponR::attackPower() const { return attackPower2 + attackPower2 * (static_cast<float>(LV) / 5.0f); }

int WeaponR::UpgradeToLvNeedCoins() const { return static_cast<int>(static_cast<float>(price()) * 0.2f); }
