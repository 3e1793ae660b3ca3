#include "game/WeaponManagerR.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "game/CatalogueXml.h"
#include "game/PlayerR.h"
#include "game/PlayerRManager.h"
#include "game/SavePrefs.h"

using engine::Log;

namespace {

template <std::size_t N>
bool contains(const std::array<int, N>& table, int v) {
    return std::find(table.begin(), table.end(), v) != table.end();
}

PlayerR& profile() { return *PlayerRManager::player; }

}  // namespace

WeaponManagerR::WeaponManagerR() { build(CatalogueXml("Weapons", "weapons")); }

WeaponManagerR::WeaponManagerR(std::string_view text) { build(CatalogueXml("Weapons", "weapons", text)); }

void WeaponManagerR::build(const CatalogueXml& xml) {
    // The whole file is read and checked before the first seed is written,
    // so a broken catalogue leaves the store untouched.
    struct Seed {
        std::optional<int> clips;
        bool notOwned = false;
    };
    std::vector<Seed> seeds;
    for (pugi::xml_node node : xml.root().children()) {
        if (node.type() != pugi::node_element) continue;
        auto w = std::make_unique<WeaponR>();
        Seed seed;
        const int position = static_cast<int>(weapons.size());
        bool haveSprite = false;
        for (pugi::xml_node e : node.children()) {
            if (e.type() != pugi::node_element) continue;
            const std::string_view tag = e.name();
            if (tag == "name") w->name = e.text().get();
            else if (tag == "spriteName") {
                w->spriteName = e.text().get();
                haveSprite = true;
            } else if (tag == "initAttackPower") w->initAttackPower = xml.toFloat(e);
            else if (tag == "bulletsPerClip") w->bulletsPerClip = xml.toInt(e);
            else if (tag == "clipPrice") w->clipPrice = xml.toInt(e);
            else if (tag == "price") w->price(xml.toInt(e));
            else if (tag == "FRATES") w->FRATES = xml.toFloat(e);
            else if (tag == "RELOAD") w->RELOAD = xml.toFloat(e);
            else if (tag == "clips" || tag == "active") {
                // These seed keys named after the sprite; before it they
                // would seed a key of no weapon.
                if (!haveSprite)
                    xml.fail("weapon " + std::to_string(position) + ": <" + std::string(tag) +
                             "> before <spriteName>");
                if (tag == "clips") {
                    seed.clips = xml.toInt(e);
                } else {
                    Log::infof("active:", e.text().get());
                    seed.notOwned = true;
                }
            }
        }
        w->bSniper = isSniper(xml.toInt(node.attribute("id").value(), "the id attribute") - 1);
        weapons.push_back(std::move(w));
        seeds.push_back(seed);
    }
    {
        SavePrefs::Seeding seeding;
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            if (seeds[i].clips) weapons[i]->setClips(*seeds[i].clips, true);
            if (seeds[i].notOwned) weapons[i]->setActive(false, true);
        }
        seeding.commit();
    }
    for (auto& w : weapons) w->initWeapon();
    Log::infof("Weapon Count:", weapons.size());
    // The starting guns are owned on every start.
    for (int gun : {4, 1, 7})
        if (WeaponR* w = GetWeapon(gun)) w->setActive(true, false);
}

WeaponR* WeaponManagerR::GetWeapon(int wpIndex) const {
    if (wpIndex < 0 || wpIndex >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<std::size_t>(wpIndex)].get();
}

WeaponR* WeaponManagerR::GetCurSelectWeapon() const { return GetWeapon(getCurSelectedGun()); }
int WeaponManagerR::getCurSelectedGun() const { return profile().getCurSelectedGun(); }
int WeaponManagerR::getCurSelectedMainGun() const { return profile().getCurSelectedMainGun(); }
int WeaponManagerR::getCurSelectedSubGun() const { return profile().getCurSelectedSubGun(); }

bool WeaponManagerR::isSniper(int wpIndex) { return contains(wpSniperIndex, wpIndex); }
bool WeaponManagerR::isKnife(int gunIndex) { return contains(wpKnifeIndex, gunIndex); }
bool WeaponManagerR::CheckBMainGun(int gunindex) { return contains(mainGunIndex, gunindex); }

bool WeaponManagerR::CheckCurGunEquiped(int gunIndex) const {
    return gunIndex == getCurSelectedMainGun() || gunIndex == getCurSelectedSubGun();
}

void WeaponManagerR::EquipeGun(int indexGun) {
    if (CheckBMainGun(indexGun))
        profile().setCurSelectedMainGun(indexGun);
    else
        profile().setCurSelectedSubGun(indexGun);
    profile().setCurSelectedGun(indexGun);
}

void WeaponManagerR::EquipeCurSelectedGun() {
    if (!CheckCurGunEquiped(getCurSelectedGun())) profile().setCurSelectedGun(getCurSelectedMainGun());
}

template <std::size_t N>
void WeaponManagerR::equipFirstOwnedAsSub(const std::array<int, N>& table) {
    if (contains(table, getCurSelectedSubGun())) return;
    for (int gun : table) {
        if (WeaponR* w = GetWeapon(gun); w && w->isActive()) {
            profile().setCurSelectedSubGun(gun);
            return;
        }
    }
}

void WeaponManagerR::EquipSniperWp() { equipFirstOwnedAsSub(wpSniperIndex); }
void WeaponManagerR::EquipKnifeWp() { equipFirstOwnedAsSub(wpKnifeIndex); }

void WeaponManagerR::SetGunActive(int gun) {
    if (WeaponR* w = GetWeapon(gun)) w->setActive(true, false);
}

void WeaponManagerR::SetWeaponsPref(const std::vector<std::shared_ptr<engine::Template>>& wpo) {
    for (std::size_t i = 0; i < wpo.size() && i < weapons.size(); ++i) weapons[i]->pref = wpo[i];
}
