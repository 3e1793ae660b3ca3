// The level's weapon offers on the authored layout: the in-battle offer that
// stops the game and lends a gun after a rewarded ad, and the panel that sells
// one for coins.
#include <gtest/gtest.h>

#include <string>

#include "HudTest.h"
#include "bridge/GameInterface.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/GameState.h"
#include "game/WeaponManagerR.h"
#include "player/PlayerRManager.h"
#include "screens/ImgWpRecommend.h"
#include "screens/PlayUI.h"
#include "screens/TJWpUI.h"
#include "screens/WpRecommend.h"

namespace hudtest {
namespace {

class WeaponOfferTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        spawnPlayer(Path::ArmModel);
        steps();
        offer = ui->weaponRecommend.get();
        ASSERT_NE(offer, nullptr);
    }
    WeaponR& gun(int g) { return *GameR::weaponManager->GetWeapon(g); }
    void ownAllBut(int left) {
        for (int g = GUNS::G36C; g <= GUNS::Pistol; ++g) gun(g).setActive(g != left, false);
    }
    bool shown(const std::string& path) {
        engine::Object* o = layout->findChild(path);
        return o && o->activeInHierarchy();
    }
    ImgWpRecommend* offer = nullptr;
};

TEST_F(WeaponOfferTest, WithEveryGunOwnedTheOfferOnlyLetsTheGameGoOn) {
    ownAllBut(-1);
    offer->Show();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown("HUD/WeaponOffer"));
}

TEST_F(WeaponOfferTest, TheOfferStopsTheGameAndItsExitComesAfterThreeRealSeconds) {
    ownAllBut(GUNS::AWP);
    offer->Show();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(shown("HUD/WeaponOffer"));
    EXPECT_EQ(offer->curGun, GUNS::AWP);
    EXPECT_TRUE(shown("HUD/WeaponOffer/ImgBg/Weapons/AWP"));
    EXPECT_FALSE(shown("HUD/WeaponOffer/ImgBg/Weapons/G36C"));
    EXPECT_EQ(text("HUD/WeaponOffer/ImgBg/TxtName"), gun(GUNS::AWP).name);
    EXPECT_FALSE(shown("HUD/WeaponOffer/ImgBg/BtnExit"));
    seconds(2.9f);
    EXPECT_FALSE(shown("HUD/WeaponOffer/ImgBg/BtnExit"));
    seconds(0.2f);
    EXPECT_TRUE(shown("HUD/WeaponOffer/ImgBg/BtnExit")) << "real time passes while the game stands still";
    click("BtnExit");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown("HUD/WeaponOffer"));
}

TEST_F(WeaponOfferTest, FromTheSecondLevelOnTheOfferOpensOverPlayAndClosesBackToIt) {
    // The first level ever played only remembers that it was played.
    seconds(0.6f);
    EXPECT_TRUE(engine::Prefs::hasKey("FristGame"));
    EXPECT_FALSE(shown("HUD/WeaponOffer"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // The next level start: the display opens, then the offer half a second later.
    ui->ShowPlay(true);
    ui->SetRecoWp();
    seconds(0.4f);
    EXPECT_FALSE(shown("HUD/WeaponOffer"));
    seconds(0.2f);
    ASSERT_TRUE(shown("HUD/WeaponOffer"));
    EXPECT_TRUE(shown("HUD/PlayUI"));
    EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(shown("HUD/WeaponOffer/ImgBg/BtnExit"));
    seconds(3.1f);
    ASSERT_TRUE(shown("HUD/WeaponOffer/ImgBg/BtnExit"));
    click("BtnExit");
    EXPECT_FALSE(shown("HUD/WeaponOffer"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
    EXPECT_TRUE(shown("HUD/PlayUI"));
}

TEST_F(WeaponOfferTest, AnEarnedAdLendsTheGunAndRemembersTheOwnedOne) {
    WeaponManagerR& wm = *GameR::weaponManager;
    const int sub = wm.getCurSelectedSubGun();
    ASSERT_TRUE(gun(sub).active);
    int lent = -1;
    for (int g = GUNS::G36C; g <= GUNS::Pistol; ++g)
        if (g != sub && !WeaponManagerR::CheckBMainGun(g)) lent = g;
    ASSERT_NE(lent, -1);
    ownAllBut(lent);
    gun(sub).setActive(true, false);
    offer->Show();
    click("TryGunBtn");
    ASSERT_TRUE(GameInterface::rewardAction);
    GameInterface::rewardAction();
    EXPECT_EQ(WpRecommend::preSubGun, sub);
    EXPECT_FALSE(gun(lent).active) << "lent, not owned";
    EXPECT_EQ(gun(lent).tryGunWatchedAds, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown("HUD/WeaponOffer"));
    EXPECT_EQ(lastMessage(), "Try " + GUNS::name(lent) + " Gun Once Success!");
    // The next opening only closes, and the display's weapon button stays away.
    offer->Show();
    EXPECT_FALSE(shown("HUD/WeaponOffer"));
    EXPECT_FALSE(shown("HUD/PlayUI/rightbottom/WpBtn"));
    EXPECT_FALSE(ImgWpRecommend::isTest);
}

TEST_F(WeaponOfferTest, TheSalePanelUnlocksForCoinsOrStaysOpen) {
    struct Case {
        int balance;
        bool unlocked;
    };
    const Case cases[] = {{25000, true}, {100, false}};  // the AWP costs 19990
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        gun(GUNS::AWP).setActive(false, false);
        PlayerRManager::player->setCoins(c.balance);
        TJWpUI& sale = *TJWpUI::tJWpUIScript;
        sale.ShowRecommandWp(GUNS::AWP);
        ASSERT_EQ(GameR::gameState, GameState::WPTJ);
        EXPECT_EQ(text("HUD/TJWpUI/Panel/Price"), std::to_string(gun(GUNS::AWP).price()) + " Coins");
        EXPECT_EQ(text("HUD/TJWpUI/Panel/NameGroup/GunName"), gun(GUNS::AWP).name);
        click("Unlock");
        EXPECT_EQ(gun(GUNS::AWP).active, c.unlocked);
        EXPECT_EQ(PlayerRManager::player->coins(), c.unlocked ? c.balance - gun(GUNS::AWP).price() : c.balance);
        EXPECT_EQ(shown("HUD/TJWpUI/Panel"), !c.unlocked);
        EXPECT_EQ(GameR::gameState, c.unlocked ? GameState::GAMEPLAY : GameState::WPTJ);
        if (!c.unlocked) click("OK");
        EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
    }
}

// The display's "Try" button offers a gun not owned yet, whichever its panel was
// set up with, and a gun owned already is never sold again.
TEST_F(WeaponOfferTest, TheTryButtonOffersAGunNotOwnedAndAnOwnedOneIsNotSoldAgain) {
    PlayerRManager::player->setCoins(50000);
    ownAllBut(GUNS::AWP);
    click("RecommandWP");
    ASSERT_EQ(GameR::gameState, GameState::WPTJ);
    EXPECT_EQ(text("HUD/TJWpUI/Panel/NameGroup/GunName"), gun(GUNS::AWP).name);
    click("Unlock");
    ASSERT_TRUE(gun(GUNS::AWP).active);
    const int afterSale = PlayerRManager::player->coins();
    EXPECT_EQ(afterSale, 50000 - gun(GUNS::AWP).price());

    // Every gun owned: the button has nothing to offer and goes.
    click("RecommandWP");
    EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
    EXPECT_FALSE(shown("HUD/PlayUI/righttop/RecommandWP"));

    // The panel open on an owned gun: "Unlock" charges nothing and closes it.
    TJWpUI::tJWpUIScript->ShowRecommandWp(GUNS::G36C);
    click("Unlock");
    EXPECT_EQ(PlayerRManager::player->coins(), afterSale);
    EXPECT_FALSE(shown("HUD/TJWpUI/Panel"));
    EXPECT_EQ(GameR::gameState, GameState::GAMEPLAY);
}

}  // namespace
}  // namespace hudtest
