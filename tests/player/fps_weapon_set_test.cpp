#include <gtest/gtest.h>

#include "FpsRig.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "game/GameR.h"
#include "player/PlayerRManager.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "player/CameraKick.h"
#include "player/FireBtnClick.h"
#include "player/Ironsights.h"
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
        fresh();
        SetUp();
        spawnRig(c.games);
        EXPECT_EQ(PlayerRManager::player->getCurSelectedMainGun(), c.main);
        EXPECT_EQ(PlayerRManager::player->getCurSelectedSubGun(), c.sub);
        EXPECT_EQ(weapons->currentWeapon, PlayerRManager::player->getCurSelectedGun() + 1);
    }
}

TEST_F(WeaponSetTest, AGrenadeInHandAtTheStartGivesWayToTheSubGun) {
    PlayerRManager::player->curSelectedGun = 8;
    spawnRig();
    EXPECT_EQ(PlayerRManager::player->getCurSelectedGun(), PlayerRManager::player->getCurSelectedSubGun());
    EXPECT_EQ(weapons->currentWeapon, PlayerRManager::player->getCurSelectedSubGun() + 1);
}

TEST_F(WeaponSetTest, ASwitchTakesAFifthOfASecondAndBlocksFiringWhileSwitching) {
    spawnRig();
    weapons->startRoutine("SelectWeapon", engine::Value(3));
    seconds(0.18f);
    EXPECT_NE(weapons->currentWeapon, 3);
    seconds(0.04f);
    EXPECT_EQ(weapons->currentWeapon, 3);
    EXPECT_EQ(PlayerRManager::player->getCurSelectedGun(), 2);  // slot 3 holds gun 2
    engine::Object* slot3 = weapons->weaponOrder[3].get();
    for (int i = 0; i < weapons->slotCount(); ++i) EXPECT_EQ(weapons->weaponOrder[i]->activeSelf(), i == 3) << i;
    EXPECT_EQ(rig->findChild("Player")->getComponent<Ironsights>()->gunObj.get(), slot3);
    EXPECT_EQ(w().find("Main Camera")->getComponent<CameraKick>()->gun.get(), slot3);
    EXPECT_TRUE(weapons->switching);
    const int shots = PlayerRManager::player->shootCount;
    FireBtnClick::bPressedFireBtn = true;
    seconds(0.5f);  // 0.7 s since the switch began
    EXPECT_EQ(PlayerRManager::player->shootCount, shots);
    seconds(0.4f);
    FireBtnClick::bPressedFireBtn = false;
    EXPECT_FALSE(weapons->switching);
    EXPECT_GT(PlayerRManager::player->shootCount, shots);
}

TEST_F(WeaponSetTest, DyingWithTheBackupWeaponShowsTheEmptyHands) {
    spawnRig();
    weapons->startRoutine("SelectWeapon", engine::Value(weapons->backupWeapon));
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
    weapons->slot(3)->ammo(7);
    EXPECT_EQ(record(2).clips, 7);
    EXPECT_EQ(weapons->slot(3)->ammo(), 7);
    EXPECT_EQ(record(current).clips, currentClips);
    std::vector<int> before;
    for (const auto& r : GameR::weaponManager->weapons) before.push_back(r->clips);
    weapons->slot(0)->ammo(42);  // the empty hands have no record
    weapons->slot(0)->bulletsLeft(42);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(GameR::weaponManager->weapons[i]->clips, before[i]);
}

class PickupTest : public FpsRigTest {
protected:
    void SetUp() override {
        FpsRigTest::SetUp();
        spawnRig();
    }
    template <class P> P& pickup(const char* kind, int slot) {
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
    engine::Handle<engine::Object> h(p.object());
    p.PickUpItem();
    steps();
    EXPECT_EQ(record(2).clips, clips + 1);
    EXPECT_EQ(record(current).clips, currentClips);
    EXPECT_FALSE(h);
    EXPECT_EQ(plays("moneytake"), 1);
}

TEST_F(PickupTest, APickupThatCannotAddStaysAndSaysSo) {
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
    seconds(0.5f);
    EXPECT_TRUE(weapons->slot(4)->haveWeapon);
    EXPECT_EQ(weapons->currentWeapon, 4);
}

TEST_F(PickupTest, AnAmmunitionPickupAddsToItsOwnWeapon) {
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
    p.transform().setPosition(eye + Vec3(0, 0, 1.2f));
    steps(2);
    EXPECT_TRUE(player->crosshairTextureState);  // the pick-up reticle
    input().keyDown(engine::Key::E);
    steps(2);
    EXPECT_EQ(record(2).clips, clips + 1);
}

}  // namespace
}  // namespace fpstest
