/*
 * Checks that the weapon slot in hand, the player's selected gun and the ammunition records stay
 * in step through the starting loadout, switches, the knife, the pause and pickups. Slot 0 is the
 * empty hands, slot n holds gun n - 1, and the knife comes after the guns. A test starts a change
 * through a routine, a button or a pickup, lets game time run, and then compares the slot with the
 * selected gun. Rounds and clips belong to the gun's record, and the slot's accessors read and
 * write that record.
 */
#include <gtest/gtest.h>

#include "FpsRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/ui/UiButton.h"
#include "game/GameR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "player/CameraKick.h"
#include "player/FireBtnClick.h"
#include "player/Ironsights.h"
#include "player/PlayerRManager.h"
#include "player/WeaponPickup.h"

using engine::Vec3;

namespace fpstest {
namespace {

using WeaponSetTest = FpsRigTest;

TEST_F(WeaponSetTest, TheFirstTwoGamesStartWithAFixedLoadout) {
    struct Case {
        int games, main, sub;
    };
    const Case cases[] = {{0, 1, 7}, {1, 1, 4}, {2, 1, 4}};  // from the third game on: the saved loadout
    for (const Case& c : cases) {
        SCOPED_TRACE(c.games);
        // The framework runs SetUp once for each test, so the cases after the first must clear the
        // state and call it again to start from a new player.
        fresh();
        SetUp();
        spawnRig(c.games);
        EXPECT_EQ(PlayerRManager::player->getCurSelectedMainGun(), c.main);
        EXPECT_EQ(PlayerRManager::player->getCurSelectedSubGun(), c.sub);
        // Slot 0 is taken by the empty hands, so gun 1 is held in slot 2.
        EXPECT_EQ(weapons->currentWeapon, PlayerRManager::player->getCurSelectedGun() + 1);
    }
}

TEST_F(WeaponSetTest, AGrenadeInHandAtTheStartGivesWayToTheSubGun) {
    // Gun 8 is the grenade. It is chosen before the rig is spawned, because the rig settles its
    // first weapon from the player's choice as it comes up.
    PlayerRManager::player->curSelectedGun = 8;
    spawnRig();
    EXPECT_EQ(PlayerRManager::player->getCurSelectedGun(), PlayerRManager::player->getCurSelectedSubGun());
    EXPECT_EQ(weapons->currentWeapon, PlayerRManager::player->getCurSelectedSubGun() + 1);
}

TEST_F(WeaponSetTest, ASwitchTakesAFifthOfASecondAndBlocksFiringWhileSwitching) {
    spawnRig();
    weapons->startRoutine("SelectWeapon", engine::Value(3));
    // 0.18 s and then 0.22 s close in on the fifth of a second from both sides: the old weapon
    // must still be in hand at the first and the new one at the second.
    seconds(0.18f);
    EXPECT_NE(weapons->currentWeapon, 3);
    seconds(0.04f);
    EXPECT_EQ(weapons->currentWeapon, 3);
    EXPECT_EQ(PlayerRManager::player->getCurSelectedGun(), 2);  // slot 3 holds gun 2
    engine::Object* slot3 = weapons->weaponOrder[3].get();
    for (int i = 0; i < weapons->slotCount(); ++i) EXPECT_EQ(weapons->weaponOrder[i]->activeSelf(), i == 3) << i;
    // The sights and the camera kick each keep their own link to the gun object, and both have to
    // follow the switch or they would go on working with the old gun.
    EXPECT_EQ(rig->findChild("Player")->getComponent<Ironsights>()->gunObj.get(), slot3);
    EXPECT_EQ(w().find("Main Camera")->getComponent<CameraKick>()->gun.get(), slot3);
    EXPECT_TRUE(weapons->switching);
    const int shots = PlayerRManager::player->shootCount;
    // Fire is held from here without a release. No shot may come while the switch lasts, yet the
    // same press has to fire once it ends, within the next 0.4 s.
    FireBtnClick::bPressedFireBtn = true;
    seconds(0.5f);  // 0.7 s since the switch began
    EXPECT_EQ(PlayerRManager::player->shootCount, shots);
    seconds(0.4f);
    // The button state is static, so it is let go here to keep it from staying pressed.
    FireBtnClick::bPressedFireBtn = false;
    EXPECT_FALSE(weapons->switching);
    EXPECT_GT(PlayerRManager::player->shootCount, shots);
}

TEST_F(WeaponSetTest, DyingWithTheBackupWeaponShowsTheEmptyHands) {
    spawnRig();
    weapons->startRoutine("SelectWeapon", engine::Value(weapons->backupWeapon));
    // Gives the switch time to bring the backup weapon into hand before the player dies.
    seconds(1.0f);
    blood() = 0;
    seconds(0.5f);
    EXPECT_TRUE(weapons->deadDropped);
    EXPECT_EQ(weapons->currentWeapon, 0);
    EXPECT_FALSE(weapons->slot(1)->haveWeapon);
}

TEST_F(WeaponSetTest, ASlotKeepsItsAmmunitionInItsOwnGunsRecord) {
    spawnRig();
    const int current = PlayerRManager::player->getCurSelectedGun();
    const int currentClips = record(current).clips;
    // Writes through the slot and reads through the record: slot 3 belongs to gun 2, and the gun
    // in hand must not change.
    weapons->slot(3)->ammo(7);
    EXPECT_EQ(record(2).clips, 7);
    EXPECT_EQ(weapons->slot(3)->ammo(), 7);
    EXPECT_EQ(record(current).clips, currentClips);
    std::vector<int> before;
    for (const auto& r : GameR::weaponManager->weapons) before.push_back(r->clips);
    // Slot 0 has no gun number, as slot minus one would be -1. Writes to it must therefore reach
    // none of the records, which the loop compares with the copy taken just before.
    weapons->slot(0)->ammo(42);  // the empty hands have no record
    weapons->slot(0)->bulletsLeft(42);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(GameR::weaponManager->weapons[i]->clips, before[i]);
}

// Every gun of the catalogue has its slot: a player whose current gun is one
// the Kor1 and mode stores sell (guns 9 to 19) comes into the level holding
// it, and it fires and spends its own record's rounds.
TEST_F(WeaponSetTest, EveryCatalogueGunIsHeldAndFiredFromItsSlot) {
    const int guns = static_cast<int>(GameR::weaponManager->weapons.size());
    ASSERT_EQ(guns, 20);
    for (int gun : {9, 13, 17, 19}) {
        SCOPED_TRACE(gun);
        fresh();
        buildLevel();
        // Set after the level is built and before the rig is spawned, so that the rig comes up
        // with this gun in hand.
        PlayerRManager::player->curSelectedGun = gun;
        spawnRig();
        // One slot more than there are guns, for the empty hands: with 20 guns, gun 19 sits in
        // slot 20, so at least 21 slots are needed.
        ASSERT_GE(weapons->slotCount(), guns + 1);
        EXPECT_EQ(weapons->currentWeapon, gun + 1);
        EXPECT_EQ(PlayerRManager::player->getCurSelectedGun(), gun);
        const int shots = PlayerRManager::player->shootCount;
        const int rounds = record(gun).bullets;
        holdFire(0.3f);
        EXPECT_GT(PlayerRManager::player->shootCount, shots);
        EXPECT_LT(record(gun).bullets, rounds);
    }
}

// The knife has a slot of its own after the guns, drawn and put away with the
// rig's knife button: it swings at each press of fire, spends no round,
// and the gun it was drawn from stays the current gun.
TEST_F(WeaponSetTest, TheKnifeButtonDrawsTheKnifeAndPutsItAwayForTheGun) {
    spawnRig();
    const int gun = PlayerRManager::player->getCurSelectedGun();
    const int knife = weapons->meleeSlot();
    // The guns fill slots 1 to 20, so a knife slot at 20 or below would take the place of a gun.
    ASSERT_GT(knife, static_cast<int>(GameR::weaponManager->weapons.size()));
    engine::Object* button = rig->findChild("Screen/FpsKnife");
    ASSERT_TRUE(button);
    button->getComponent<engine::UiButton>()->click();
    seconds(1.0f);
    EXPECT_EQ(weapons->currentWeapon, knife);
    EXPECT_EQ(PlayerRManager::player->getCurSelectedGun(), gun);
    const int rounds = record(gun).bullets;
    const int shots = PlayerRManager::player->shootCount;
    holdFire(0.1f);
    // A swing counts in the shot tally like a shot, although the gun's record loses no round.
    EXPECT_EQ(PlayerRManager::player->shootCount, shots + 1);
    EXPECT_TRUE(weapons->current()->swingSide);  // one swing, from the right
    EXPECT_EQ(record(gun).bullets, rounds);
    // The same button works both ways. It can return to the right weapon because the selected gun
    // was left alone while the knife was out.
    button->getComponent<engine::UiButton>()->click();
    seconds(1.0f);
    EXPECT_EQ(weapons->currentWeapon, gun + 1);
}

// The pause holds the weapons' sounds where they are (they play on real
// time) and lets them go on when the game runs again.
TEST_F(WeaponSetTest, ThePauseHoldsTheWeaponsSoundsAndTheyGoOnAfterIt) {
    spawnRig();
    select(1);
    // An empty magazine with clips to spare starts a reload by itself, with no button pressed.
    weapons->current()->bulletsLeft(0);
    steps(2);  // a reload: its sound plays on the weapons' second source
    auto* reload = rig->findChild("Weapon/OtherAudio")->getComponent<engine::AudioSource>();
    ASSERT_TRUE(reload->isPlaying());
    engine::Time::setTimeScale(0);
    // Steps still run while the game time stands still, and this one gives the weapons the chance
    // to notice the pause and hold their sounds.
    steps();
    EXPECT_TRUE(weapons->audioPaused);
    EXPECT_TRUE(reload->isPaused());
    engine::Time::setTimeScale(1);
    steps();
    EXPECT_FALSE(reload->isPaused());
    EXPECT_TRUE(reload->isPlaying());
}

// Fixture for pickups, with the rig spawned in advance so that each test can set up the slots
// before it makes a pickup.
class PickupTest : public FpsRigTest {
protected:
    void SetUp() override {
        FpsRigTest::SetUp();
        spawnRig();
    }
    // Loads the named template and places the object 30 ahead, away from the player. The slot
    // number is set before onCreate is called, so that this call already works with the right
    // weapon.
    template <class P>
    P& pickup(const char* kind, int slot) {
        auto t = engine::Resources::load<engine::Template>(std::string("FPS/") + kind);
        engine::Object& o = engine::instantiate(*t, Vec3(0, 0, 30), engine::Quat{1, 0, 0, 0});
        P& p = *o.getComponent<P>();
        p.weaponNumber = slot;
        p.onCreate();
        return p;
    }
};

TEST_F(PickupTest, AWeaponPickupOfACarriedGunAddsOneClipToThatGun) {
    const int current = PlayerRManager::player->getCurSelectedGun();
    const int currentClips = record(current).clips;
    const int clips = record(2).clips;
    WeaponPickup& p = pickup<WeaponPickup>("WeaponPickup", 3);
    // The handle turns false once the object is gone, so it can be tested after the pickup has
    // removed itself, when the reference p may no longer be used.
    engine::Handle<engine::Object> h(p.object());
    p.PickUpItem();
    steps();
    EXPECT_EQ(record(2).clips, clips + 1);
    EXPECT_EQ(record(current).clips, currentClips);
    EXPECT_FALSE(h);
    EXPECT_EQ(plays("moneytake"), 1);
}

TEST_F(PickupTest, APickupThatCannotAddStaysAndSaysSo) {
    // Fills slot 3 to its limit, so neither kind of pickup has room to add. Each must then stay in
    // the world and play the refusal sound once, two in all.
    weapons->slot(3)->ammo(weapons->slot(3)->maxAmmo);
    WeaponPickup& wp = pickup<WeaponPickup>("WeaponPickup", 3);
    AmmoPickup& ap = pickup<AmmoPickup>("AmmoPickup", 3);
    engine::Handle<engine::Object> hw(wp.object()), ha(ap.object());
    wp.PickUpItem();
    ap.PickUpItem();
    steps();
    EXPECT_TRUE(hw);
    EXPECT_TRUE(ha);
    EXPECT_EQ(plays("dryFire"), 2);
}

TEST_F(PickupTest, AWeaponNotCarriedIsTakenAndRaised) {
    weapons->slot(4)->haveWeapon = false;
    WeaponPickup& p = pickup<WeaponPickup>("WeaponPickup", 4);
    p.PickUpItem();
    // Longer than the fifth of a second a switch takes, so the weapon that was picked up has come
    // into hand.
    seconds(0.5f);
    EXPECT_TRUE(weapons->slot(4)->haveWeapon);
    EXPECT_EQ(weapons->currentWeapon, 4);
}

TEST_F(PickupTest, AnAmmunitionPickupAddsToItsOwnWeapon) {
    // Slot 6 holds gun 5, so the two added clips have to appear in that record.
    const int clips = record(5).clips;
    AmmoPickup& p = pickup<AmmoPickup>("AmmoPickup", 6);
    p.ammoToAdd = 2;
    p.PickUpItem();
    EXPECT_EQ(record(5).clips, clips + 2);
}

TEST_F(PickupTest, TheUseKeyPicksUpWhatTheCameraLooksAt) {
    player->use = engine::Key::E;
    const int clips = record(2).clips;
    WeaponPickup& p = pickup<WeaponPickup>("WeaponPickup", 3);
    const Vec3 eye = w().find("Main Camera")->transform().position();
    // Puts the pickup 1.2 in front of the camera, on its line of sight and near enough to reach.
    // The reticle must show it before the key is pressed.
    p.transform().setPosition(eye + Vec3(0, 0, 1.2f));
    steps(2);
    EXPECT_TRUE(player->crosshairTextureState);  // the pick-up reticle
    input().keyDown(engine::Key::E);
    steps(2);
    EXPECT_EQ(record(2).clips, clips + 1);
}

}  // namespace
}  // namespace fpstest
