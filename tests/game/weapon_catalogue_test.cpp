/*
 * Checks how a weapon catalogue in XML and the preference store together make the player's guns. A
 * WeaponManagerR parses the catalogue, seeds values the store lacks and lets saved ones win, so
 * the tests build a manager, restart and build another over the same store. Broken catalogues and
 * a process killed while seeding must leave no partial seed behind. The equip tests then work on
 * the manager and player that createRoot sets up, following a gun into its slot, the hand and the
 * saves.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/SavePrefs.h"
#include "game/WeaponManagerR.h"
#include "player/PlayerRManager.h"
#include "tests/engine/prefs/KillAtRandom.h"
#include "tests/game/GameTest.h"

using gametest::GameTest;

namespace {

// A weapon entry of a test catalogue (free unless `extra` names a price).
std::string weapon(int id, const std::string& sprite, const std::string& extra = "") {
    // The default price is left out when extra brings its own, so an entry never holds two price
    // elements.
    const std::string price = extra.find("<price>") == std::string::npos ? "<price>0</price>" : "";
    return "<weapon id=\"" + std::to_string(id) + "\"><name>" + sprite + "</name><spriteName>" + sprite +
           "</spriteName>" + price + extra + "</weapon>";
}

std::string catalogue(const std::string& body) { return "<weapons>" + body + "</weapons>"; }

class WeaponCatalogueTest : public GameTest {};

TEST_F(WeaponCatalogueTest, AFreshInstallOwnsOnlyTheStartingGuns) {
    createRoot();
    const WeaponManagerR& wm = *GameR::weaponManager;
    ASSERT_EQ(wm.weapons.size(), 20u);
    std::set<std::string> sprites;
    for (std::size_t i = 0; i < wm.weapons.size(); ++i) {
        const WeaponR& w = *wm.weapons[i];
        // A gun's number is its index in the list, one less than its id in the catalogue.
        const int gun = static_cast<int>(i);
        EXPECT_TRUE(sprites.insert(w.spriteName).second) << "sprite names key the saves: " << w.spriteName;
        EXPECT_EQ(w.isActive(), gun == 1 || gun == 4 || gun == 7) << gun;
        EXPECT_EQ(w.bSniper, gun == 1 || gun == 3 || gun == 6) << gun;
        EXPECT_EQ(w.getLV(), 0);
        EXPECT_EQ(w.getBullets(), 0);
        EXPECT_GT(w.getClips(), 0) << gun;
        // The clips must already be in the store, not just in the object, under a key that ends in
        // the sprite name.
        EXPECT_EQ(SavePrefs::GetInt("W.clips" + w.spriteName), w.getClips()) << "seeded and saved";
        EXPECT_GT(w.price(), 0);
        EXPECT_GT(w.getFRATES(), 0);
    }
    EXPECT_EQ(wm.GetWeapon(-1), nullptr);
    // With 20 weapons the last valid number is 19, so 20 is the first one past the end.
    EXPECT_EQ(wm.GetWeapon(20), nullptr);
}

TEST_F(WeaponCatalogueTest, CatalogueValuesSeedAFreshInstallButNeverOverwriteProgress) {
    const std::string v1 = catalogue(weapon(1, "g36c", "<clips>3</clips><active>true</active>"));
    WeaponManagerR first(v1);
    WeaponR& w = *first.GetWeapon(0);
    EXPECT_EQ(w.getClips(), 3);
    EXPECT_FALSE(w.isActive()) << "the active element only seeds \"not owned\"";
    w.setClips(7, false);
    w.setActive(true, false);

    restart();
    // Clips and active both differ from what was saved, so 7 and true can only have come from the
    // store.
    WeaponManagerR second(catalogue(weapon(1, "g36c", "<clips>5</clips><active>false</active>")));
    EXPECT_EQ(second.GetWeapon(0)->getClips(), 7);
    EXPECT_TRUE(second.GetWeapon(0)->isActive());
}

TEST_F(WeaponCatalogueTest, NumbersOfTheCatalogueAndTheUpgradeRules) {
    // The spaces around 0.25 and the element named unknown are both accepted; neither stops the
    // load.
    WeaponManagerR wm(catalogue(
        weapon(1, "a",
               "<initAttackPower>10</initAttackPower><bulletsPerClip>30</bulletsPerClip><clipPrice>300</clipPrice>"
               "<price>1999</price><FRATES> 0.25 </FRATES><RELOAD>2.5</RELOAD><unknown>x</unknown>") +
        weapon(2, "b", "<initAttackPower>10</initAttackPower>")));
    WeaponR& a = *wm.GetWeapon(0);
    EXPECT_EQ(a.getBulletsPerClip(), 30);
    EXPECT_EQ(a.getClipPrice(), 300);
    EXPECT_EQ(a.getFRATES(), 0.25f);
    EXPECT_EQ(a.getRELOAD(), 2.5f);
    EXPECT_EQ(a.price(), 1999);
    // A fifth of the price with the fraction dropped: 1999 / 5 = 399.8 gives 399.
    EXPECT_EQ(a.UpgradeToLvNeedCoins(), 399);
    EXPECT_TRUE(wm.GetWeapon(1)->bSniper) << "id 2 is gun 1, a scoped gun";

    // Each level adds a fifth of the base power of 10, so level 3 gives 10 + 3 * 2 = 16 and level
    // 5 gives 10 + 5 * 2 = 20.
    a.setLV(3, false);
    EXPECT_FLOAT_EQ(a.attackPower(), 16);
    a.setLV(5, false);
    EXPECT_FLOAT_EQ(a.attackPower(), 20);
    // The overload with an argument stores the power as given; the level of 5 does not scale it.
    a.attackPower(12);
    EXPECT_FLOAT_EQ(a.attackPower2, 12);

    // A saved power above 0 replaces the catalogue's base.
    SavePrefs::SetFloat("W.attackPowerb", 40);
    // The manager was built before the key was written, so the weapon has to be initialised again
    // to read it.
    wm.GetWeapon(1)->initWeapon();
    EXPECT_FLOAT_EQ(wm.GetWeapon(1)->attackPower2, 40);
}

TEST_F(WeaponCatalogueTest, ABrokenCatalogueStopsTheStartAndWritesNothing) {
    struct Case {
        const char* what;
        std::string xml;
    };
    // Each entry breaks one rule of the format. Clips ahead of the sprite name are refused too, as
    // the name is part of the key they are saved under. In the last entry the first weapon is
    // valid, which shows that one bad weapon rejects the whole catalogue.
    const Case cases[] = {
        {"not XML", "<weapons><weapon"},
        {"no weapons element", "<guns/>"},
        {"a word for a number", catalogue(weapon(1, "a", "<price>12a</price>"))},
        {"an empty number", catalogue(weapon(1, "a", "<bulletsPerClip></bulletsPerClip>"))},
        {"two signs", catalogue(weapon(1, "a", "<clipPrice>+-5</clipPrice>"))},
        {"infinity", catalogue(weapon(1, "a", "<FRATES>inf</FRATES>"))},
        {"clips before the sprite",
         "<weapons><weapon id=\"1\"><clips>3</clips><spriteName>a</spriteName></weapon></weapons>"},
        {"no id", "<weapons><weapon><spriteName>a</spriteName></weapon></weapons>"},
        {"a broken second weapon",
         catalogue(weapon(1, "a", "<clips>3</clips>") + weapon(2, "b", "<RELOAD>x</RELOAD>"))},
    };
    for (const Case& c : cases) {
        try {
            WeaponManagerR wm(c.xml);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the message begins with the path of the catalogue.
            EXPECT_EQ(std::string(e.what()).rfind("resources/Weapons.xml: ", 0), 0u) << e.what();
        }
        // Even the valid weapon a, ahead of a broken one, must leave no key: nothing is written
        // until the whole catalogue has been read.
        EXPECT_FALSE(SavePrefs::HasKey("W.clipsa")) << c.what;
    }
}

// A catalogue of `count` weapons "s0", "s1", ... whose clips element is `clips`.
std::string bigCatalogue(int count, int clips) {
    std::string body;
    for (int i = 0; i < count; ++i)
        body += weapon(i + 1, "s" + std::to_string(i),
                       "<clips>" + std::to_string(clips) + "</clips><active>false</active>");
    return catalogue(body);
}

TEST_F(WeaponCatalogueTest, AFreshInstallIsSeededInOneSave) {
    const std::string xml = bigCatalogue(200, 3);
    // One save for the whole seed, then one for each of the three starting guns.
    EXPECT_EQ(savesDuring([&] { WeaponManagerR wm(xml); }), 1 + 3);
    // After the restart the values have to come from the saved store. The default of -1 below
    // tells a missing key from a seeded 3.
    restart();
    for (int i = 0; i < 200; ++i) {
        const std::string s = "s" + std::to_string(i);
        EXPECT_EQ(SavePrefs::GetInt("W.clips" + s, -1), 3) << s;
        EXPECT_TRUE(SavePrefs::HasKey("W.active" + s)) << s;
    }
    // Nothing left to seed: only the starting guns save.
    EXPECT_EQ(savesDuring([&] { WeaponManagerR wm(xml); }), 3);
}

// A real process seeds a fresh install over and over and is killed at a
// random moment: the store then holds no seed at all or the whole of one.
TEST_F(WeaponCatalogueTest, AKillWhileSeedingLeavesTheOldStoreOrTheWholeSeed) {
    constexpr int kWeapons = 1500;
    const std::filesystem::path file = engine::Prefs::file();
    engine::Prefs::close();  // no open connection may cross the fork

    for (int round = 0; round < 4; ++round) {
        const KilledChild child = killAtRandom(
            [&](int fd) {
                // From here to the end of the loop the code runs in the child, which opens its own
                // connection to the store.
                engine::Log::setEnabled(false);
                engine::Prefs::open(file);
                // The clips count is n, so every pass writes a different seed and a mix of two
                // passes would show. It starts at 1, which leaves 0 to mean an empty store.
                for (int n = 1;; ++n) {
                    SavePrefs::DeleteAll();
                    // _exit ends the forked child without running the exit handlers it inherited
                    // from the test process; the code shows up in the parent's failure message.
                    if (!SavePrefs::Flush()) _exit(3);
                    if (::write(fd, &n, sizeof n) != sizeof n) _exit(4);
                    WeaponManagerR wm(bigCatalogue(kWeapons, n));
                }
            },
            1, 80);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(child.killedAfterMs) +
                     " ms");
        // The child's loop has no normal end, so a child that was not killed has failed at one of
        // its exits.
        ASSERT_TRUE(child.killed) << "the seeder stopped by itself with code " << child.exitCode;

        engine::Prefs::open(file);
        // The first weapon sets what the others must match. A kill during pass 2 may leave all of
        // seed 1, no seed or all of seed 2, but never some weapons with 2 and others with 0.
        const int seed = SavePrefs::GetInt("W.clipss0", 0);
        for (int i = 0; i < kWeapons; ++i) {
            const std::string s = "s" + std::to_string(i);
            ASSERT_EQ(SavePrefs::GetInt("W.clips" + s, 0), seed) << s << ": part of a seed";
            // Only the presence of the key is compared, not its value: the starting guns are saved
            // one by one after the seed, and a kill may fall between those saves.
            ASSERT_EQ(SavePrefs::HasKey("W.active" + s), seed != 0) << s << ": part of a seed";
        }
        // Closed again before the next round forks.
        engine::Prefs::close();
    }
    engine::Prefs::open(file);
}

class EquipTest : public WeaponCatalogueTest {
protected:
    void SetUp() override {
        // The base set-up comes first, then createRoot, which must run before the manager and the
        // player can be fetched.
        WeaponCatalogueTest::SetUp();
        createRoot();
        wm = GameR::weaponManager.get();
        player = PlayerRManager::player.get();
    }
    // Both pointers are borrowed; GameR and PlayerRManager own the objects.
    WeaponManagerR* wm = nullptr;
    PlayerR* player = nullptr;
};

TEST_F(EquipTest, AGunGoesIntoItsSlotAndIntoTheHandSaved) {
    wm->EquipeGun(6);
    EXPECT_EQ(player->getCurSelectedMainGun(), 6);
    EXPECT_EQ(player->getCurSelectedGun(), 6);
    // Gun 0 belongs in the other slot, so it takes over the hand while gun 6 stays the main gun.
    wm->EquipeGun(0);
    EXPECT_EQ(player->getCurSelectedSubGun(), 0);
    EXPECT_EQ(player->getCurSelectedGun(), 0);
    EXPECT_EQ(player->getCurSelectedMainGun(), 6);
    EXPECT_EQ(SavePrefs::GetInt("P.curSelectedMainGun"), 6);
    EXPECT_EQ(SavePrefs::GetInt("P.curSelectedSubGun"), 0);
    EXPECT_EQ(SavePrefs::GetInt("P.curSelectedGun"), 0);
    EXPECT_TRUE(wm->CheckCurGunEquiped(6));
    // Gun 4 is owned from the start, but being equipped means sitting in a slot.
    EXPECT_FALSE(wm->CheckCurGunEquiped(4));
}

TEST_F(EquipTest, AGunInNeitherSlotGivesWayToTheMainGun) {
    // The bomb is put straight into the hand without a slot, so equipping falls back to gun 1, the
    // main gun of a fresh install.
    player->setCurSelectedGun(GUNS::BOMB);
    wm->EquipeCurSelectedGun();
    EXPECT_EQ(player->getCurSelectedGun(), 1);
    player->setCurSelectedGun(4);
    wm->EquipeCurSelectedGun();
    EXPECT_EQ(player->getCurSelectedGun(), 4) << "the sub gun stays in the hand";
}

TEST_F(EquipTest, TheFirstOwnedScopedGunBecomesTheSubGun) {
    // A fresh install owns guns 1, 4 and 7, and of the scoped guns 1, 3 and 6 that leaves only gun
    // 1.
    wm->EquipSniperWp();
    EXPECT_EQ(player->getCurSelectedSubGun(), 1);
    wm->SetGunActive(3);
    player->setCurSelectedSubGun(3);
    // Gun 1 is owned and comes earlier in the list, yet it does not push out a scoped gun already
    // in the slot.
    wm->EquipSniperWp();
    EXPECT_EQ(player->getCurSelectedSubGun(), 3) << "already a scoped gun";
    // No gun is a knife, so nothing changes.
    wm->EquipKnifeWp();
    EXPECT_EQ(player->getCurSelectedSubGun(), 3);
}

}  // namespace
