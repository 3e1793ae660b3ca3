#pragma once
// The weapon catalogue: one WeaponR per gun index, read from the "Weapons"
// resource once per process with the saved state laid over it, and the fixed
// tables that sort guns into the main (scoped) and sub slots. The selected
// guns themselves are the profile's (PlayerR); equipping writes them there.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "game/WeaponR.h"

class CatalogueXml;

class WeaponManagerR {
public:
    static constexpr std::array<int, 20> wpAll = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    static constexpr std::array<int, 3> wpSniperIndex = {1, 3, 6};
    static constexpr std::array<int, 3> mainGunIndex = {1, 3, 6};
    static constexpr std::array<int, 5> subGunIndex = {0, 2, 4, 5, 7};
    static constexpr std::array<int, 2> wpHandgunIndex = {9, 10};
    static constexpr std::array<int, 2> wpShotgunIndex = {17, 18};
    // No catalogue entry has these indices, so no gun is ever a knife.
    static constexpr std::array<int, 2> wpKnifeIndex = {55, 45};
    static constexpr std::array<int, 8> wpRifleIndex = {0, 1, 6, 7, 8, 13, 14, 15};
    static constexpr std::array<int, 5> wpHeavyMachineGunIndex = {2, 3, 4, 5, 16};

    // Reads the "Weapons" resource. Throws engine::DataError (the file, item,
    // field and reason) when it is missing or damaged: the game cannot run without its weapons.
    WeaponManagerR();
    // Reads the given catalogue text instead of the resource.
    explicit WeaponManagerR(std::string_view xml);

    std::vector<std::unique_ptr<WeaponR>> weapons;  // index = gun index

    // nullptr outside the catalogue.
    WeaponR* GetWeapon(int wpIndex) const;
    // The profile's current gun; nullptr when it is not in the catalogue.
    WeaponR* GetCurSelectWeapon() const;
    int getCurSelectedGun() const;
    int getCurSelectedMainGun() const;
    int getCurSelectedSubGun() const;

    static bool isSniper(int wpIndex);
    static bool isJuji(int gunIndex) { return isSniper(gunIndex); }
    bool isJujiCurSelectGun() const { return isSniper(getCurSelectedGun()); }
    static bool isKnife(int gunIndex);
    static bool CheckBMainGun(int gunindex);
    bool isMainGunCurSelectGun() const { return CheckBMainGun(getCurSelectedGun()); }
    bool CheckCurGunEquiped(int gunIndex) const;

    // Puts the gun into its slot (main for scoped guns, else sub) and into
    // the hand; saved.
    void EquipeGun(int indexGun);
    // A current gun in neither slot (the grenade, a trial gun) gives way to the main gun.
    void EquipeCurSelectedGun();
    void EquipSniperWp();
    void EquipKnifeWp();
    void SetGunActive(int gun);
    // The level scene's weapon templates, by gun index.
    void SetWeaponsPref(const std::vector<std::shared_ptr<engine::Template>>& wpo);
    void SwitchWeapon(int /*index*/) {}

private:
    void build(const CatalogueXml& xml);
    template <std::size_t N>
    void equipFirstOwnedAsSub(const std::array<int, N>& table);
};
