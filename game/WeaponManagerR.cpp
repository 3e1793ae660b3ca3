/*
 * Builds the weapon list from the catalogue XML, lays the saved state over it, and handles which
 * guns are equipped. The order in build matters: readWeapons checks the whole catalogue, the seeds
 * are then written to the store, and initWeapon reads the store back into each record. After that
 * a gun index is simply a position in the weapons vector. The selected guns are kept in the player
 * profile, which the equip methods read and write.
 */
#include "game/WeaponManagerR.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "game/CatalogueXml.h"
#include "game/PlayerR.h"
#include "game/SavePrefs.h"

using engine::Log;

namespace {

template <std::size_t N>
bool contains(const std::array<int, N>& table, int v) {
    return std::find(table.begin(), table.end(), v) != table.end();
}

// The pointer is dereferenced as it is, so the profile must exist before any selection or equip
// method is called.
PlayerR& profile() { return *PlayerR::profile; }

constexpr const char* kResource = "Weapons";
constexpr const char* kFile = "resources/Weapons.xml";
constexpr const char* kRoot = "weapons";

// What a catalogue entry seeds for a fresh install.
struct Seed {
    // An empty optional means the entry had no such tag and seeds nothing; a given 0 is still
    // seeded.
    std::optional<int> clips;
    std::optional<std::string> active;  // seeds "not owned"; its text is only logged
};

// Two parallel lists: seeds[i] belongs to weapons[i], and build relies on that.
struct Read {
    std::vector<std::unique_ptr<WeaponR>> weapons;
    std::vector<Seed> seeds;
};

// The whole catalogue, checked, without touching the store: the loader's
// reading and the asset check's.
Read readWeapons(const CatalogueXml& xml) {
    Read out;
    // Where each id and sprite name was first given: two weapons of one id
    // are one slot, and two of one sprite name share their saved values.
    std::map<int, std::string> ids;
    std::map<std::string, std::string> sprites;
    for (pugi::xml_node node : xml.items()) {
        auto w = std::make_unique<WeaponR>();
        Seed seed;
        bool haveSprite = false, havePrice = false;
        // Starts empty for each weapon, so the once check covers the tags of a single entry.
        std::vector<std::string> seen;
        for (pugi::xml_node e : xml.fields(node)) {
            const std::string_view tag = e.name();
            if (tag == "name") w->name = xml.text(node, e);
            else if (tag == "spriteName") {
                w->spriteName = xml.text(node, e);
                haveSprite = true;
            } else if (tag == "initAttackPower") w->initAttackPower = xml.toFloat(node, e, 0);
            else if (tag == "bulletsPerClip") w->bulletsPerClip = xml.toInt(node, e, 0);
            else if (tag == "clipPrice") w->clipPrice = xml.toInt(node, e, 0);
            else if (tag == "price") {
                w->price(xml.toInt(node, e, 0));
                havePrice = true;
            } else if (tag == "FRATES") w->FRATES = xml.toFloat(node, e, 0);
            else if (tag == "RELOAD") w->RELOAD = xml.toFloat(node, e, 0);
            else if (tag == "clips" || tag == "active") {
                // These seed keys named after the sprite; before it they
                // would seed a key of no weapon.
                if (!haveSprite) xml.fail(xml.pathOf(node), e.name(), "comes before spriteName, which names its key");
                if (tag == "clips") seed.clips = xml.toInt(node, e, 0);
                else seed.active = xml.text(node, e);
            } else {
                // This also passes over the once call below, so that check applies only to tags
                // that are read.
                continue;  // not read: no rules
            }
            xml.once(node, e, seen);
        }
        const int id = xml.attributeInt(node, "id", 1);
        const std::string path = xml.pathOf(node);
        // emplace keeps the first entry when the id is taken and returns it in `at`, so the
        // message can name both places.
        if (auto [at, fresh] = ids.emplace(id, path); !fresh)
            xml.fail(path, "id", std::to_string(id) + " is the id of " + at->second + " already");
        if (!havePrice) xml.fail(path, "price", "missing (a weapon without one would be free)");
        if (haveSprite)
            if (auto [at, fresh] = sprites.emplace(w->spriteName, path); !fresh)
                xml.fail(path, "spriteName",
                         "\"" + w->spriteName + "\" is the sprite name of " + at->second +
                             " already (their saved values would be one)");
        // Ids count from 1 and gun indices from 0: id 2 is index 1, which is in wpSniperIndex. The
        // weapon's slot is its place in the file, so id and slot agree only when the ids run 1, 2,
        // 3 in file order.
        w->bSniper = WeaponManagerR::isSniper(id - 1);
        out.weapons.push_back(std::move(w));
        out.seeds.push_back(seed);
    }
    return out;
}

// The initialiser runs during static initialisation and registers readWeapons as the check of this
// resource. The list it returns is dropped, since only the failures it raises matter there.
[[maybe_unused]] const bool checked =
    CatalogueXml::registerCheck(kResource, kFile, kRoot, [](const CatalogueXml& xml) { readWeapons(xml); });

}  // namespace

WeaponManagerR::WeaponManagerR() { build(CatalogueXml(kFile, kRoot, CatalogueXml::loadResource(kResource, kFile))); }

WeaponManagerR::WeaponManagerR(std::string_view text) { build(CatalogueXml(kFile, kRoot, text)); }

void WeaponManagerR::build(const CatalogueXml& xml) {
    // The whole file is read and checked before the first seed is written,
    // so a broken catalogue leaves the store untouched.
    Read read = readWeapons(xml);
    // Only the weapons are moved out of `read`; the seeds stay behind and are matched to them by
    // index below.
    weapons = std::move(read.weapons);
    for (const Seed& seed : read.seeds)
        if (seed.active) Log::infof("active:", *seed.active);
    {
        // Each seeding setter calls Flush; inside the transaction those calls wait, so seeding the
        // whole catalogue costs one save.
        SavePrefs::Transaction seeding;
        for (std::size_t i = 0; i < weapons.size(); ++i) {
            if (read.seeds[i].clips) weapons[i]->setClips(*read.seeds[i].clips, true);
            // The value is false whatever the tag's text says, and binit leaves a saved key alone,
            // so a gun already owned stays owned.
            if (read.seeds[i].active) weapons[i]->setActive(false, true);
        }
        seeding.commit();
    }
    // Must come after the seeding, because it replaces clips and active with what the store holds.
    // A weapon with no seed and no saved key ends up with 0 clips and not owned.
    for (auto& w : weapons) w->initWeapon();
    Log::infof("Weapon Count:", weapons.size());
    // The starting guns are owned on every start.
    for (int gun : {4, 1, 7})
        if (WeaponR* w = GetWeapon(gun)) w->setActive(true, false);
}

WeaponR* WeaponManagerR::GetWeapon(int wpIndex) const {
    // Indices outside the catalogue are ordinary input: the knife index 55 ends here as nullptr
    // when there are fewer than 56 weapons.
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
    // Gun 3 is in mainGunIndex and takes the main slot; gun 4 is not and takes the sub slot. The
    // other slot keeps its gun.
    if (CheckBMainGun(indexGun)) profile().setCurSelectedMainGun(indexGun);
    else profile().setCurSelectedSubGun(indexGun);
    profile().setCurSelectedGun(indexGun);
}

void WeaponManagerR::EquipeCurSelectedGun() {
    if (!CheckCurGunEquiped(getCurSelectedGun())) profile().setCurSelectedGun(getCurSelectedMainGun());
}

// Table order is the priority: for snipers gun 1 is tried first, then 3, then 6. A sub slot
// already holding a gun of the table is kept, even if an earlier one is owned, and with none owned
// the slot stays unchanged. The gun in hand is not switched.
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
    // With binit false the key is written even if it exists, which is what turns a seeded "not
    // owned" into owned.
    if (WeaponR* w = GetWeapon(gun)) w->setActive(true, false);
}

void WeaponManagerR::SetWeaponsPref(const std::vector<std::shared_ptr<engine::Template>>& wpo) {
    // Stops at the shorter list: surplus templates are ignored, and weapons beyond the end keep
    // the template they had.
    for (std::size_t i = 0; i < wpo.size() && i < weapons.size(); ++i) weapons[i]->pref = wpo[i];
}
