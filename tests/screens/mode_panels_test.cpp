// The mode screen set's loadout check and its small dialogs: the settings,
// coin-pack, customer-service and exchange panels and the two gifts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModesTest.h"
#include "engine/core/Object.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiProgressBar.h"
#include "engine/ui/UiWidget.h"
#include "game/GUNS.h"
#include "game/GameR.h"
#include "game/PlayerR.h"
#include "game/PropManagerR.h"
#include "game/WeaponManagerR.h"
#include "game/WeaponR.h"
#include "screens/BtnClick.h"
#include "screens/Exchange.h"
#include "screens/GiftUI.h"
#include "screens/KeFu.h"
#include "screens/NewPGiftUI.h"
#include "screens/RecommandEquiped.h"
#include "screens/SettingUI.h"
#include "screens/ShopCoinsUI.h"

namespace {

// Builds the loadout screen and six small dialogs as widget trees under UI Root, opens them
// through their own Show methods, and checks what the player would see along with what the game
// state became. A test first binds a screen's objects with makeLoadout or startPanels, steps a
// frame so the scripts run, and then clicks by path or calls a response method directly. The
// results are read from shared globals: GameR::gameState, the player, the prop manager, the last
// message and the stored preferences. Because the opening state is what a dialog later returns to,
// gameState has to be set before a panel is shown.
class ModePanelsTest : public screentest::ModesTest {
protected:
    // Binds the objects the loadout script reads, then runs its onCreate by hand as the last step.
    // A field bound after that call would be missing while the script sets itself up.
    RecommandEquiped& makeLoadout() {
        auto& s = screen<RecommandEquiped>("Loadout");
        engine::Object& root = node("Loadout");
        s.recommandEquipedObj = &root;
        engine::Object& offer = node("Offer", &root);
        s.recommandGun = &sprite("Gun", &offer, "awp");
        s.recommandGunName = &label("Name", &offer);
        s.recommandGunPrice = &label("Price", &offer);
        node("coin", &s.recommandGunPrice->object(), false);
        button("UnlockGold", &offer, s, "RecommandEquipedResponse");
        // The gun pictures stand at twice the reference sprite's size.
        auto& main = sprite("Main", &root, "awp");
        // At a factor of two, 240 by 96 means a reference sprite of 120 by 48. No size is set on
        // the offer's picture here, yet the first loadout test expects that one at double scale
        // too.
        main.width = 240;
        main.height = 96;
        s.mainGun = &main;
        s.subGun = &sprite("Sub", &root, "awp");
        // One item more than kSlots is built, but only the first kSlots go into props. The extra
        // one gives the button test a slot that looks right and that the screen does not know.
        for (int n = 1; n <= RecommandEquiped::kSlots + 1; ++n) {
            engine::Object& slot = node("Item" + std::to_string(n), &root);
            if (n <= RecommandEquiped::kSlots) s.props.emplace_back(&slot);
            node("no", &slot);
            label("Num", &slot);
            sprite("prop", &slot);
            // The button has the same name in every slot, so the response needs more than
            // BtnClick::btnname to tell a known slot from the extra one.
            button("AddItem", &slot, s, "RecommandEquipedResponse");
        }
        for (const char* b : {"BackBottom", "Replace1", "Replace2"}) button(b, &root, s, "RecommandEquipedResponse");
        // Built like the scene, where the component is created with its fields in place.
        s.onCreate();
        return s;
    }

    // The six dialogs, each with its buttons; the gift guns are the AWP.
    void makePanels() {
        auto& set = screen<SettingUI>("Setting");
        engine::Object& setRoot = node("Setting");
        set.settingUI = &setRoot;
        set.soundOn = &node("SoundOn", &setRoot);
        set.soundOff = &node("SoundOff", &setRoot);
        // The slider has to exist before ShowSetting runs, which writes the current sensitivity
        // into it.
        set.sensitivity = &node("Sensitivity", &setRoot).addComponent<engine::UiSlider>();
        for (const char* b : {"MOff", "MOn", "OK"}) button(b, &setRoot, set, "SettingBtnResponse");

        auto& coins = screen<ShopCoinsUI>("Coins");
        engine::Object& coinsRoot = node("Coins");
        coins.shopCoinsUI = &coinsRoot;
        for (const char* b : {"buy", "Close"}) button(b, &coinsRoot, coins, "ShopCoinsBtnResponse");

        auto& keFu = screen<KeFu>("KeFu");
        engine::Object& keFuRoot = node("KeFu");
        keFu.keFuObj = &keFuRoot;
        button("OK", &keFuRoot, keFu, "KeFuBtnResponse");

        auto& exchange = screen<Exchange>("Exchange");
        engine::Object& exchangeRoot = node("Exchange");
        exchange.exchangeObj = &exchangeRoot;
        for (const char* b : {"Exchange", "OK"}) button(b, &exchangeRoot, exchange, "ExchangeBtnResponse");

        auto& gift = screen<GiftUI>("Gift");
        engine::Object& giftRoot = node("Gift");
        gift.giftUI = &giftRoot;
        // These two advertising objects hang directly under UI Root and not under the gift's
        // panel, so they can stay visible while the panel is closed.
        gift.liBaoObj = {&node("LiBao"), &node("LiBao2")};
        for (const char* b : {"Get", "Close"}) button(b, &giftRoot, gift, "GiftBtnResponse");

        auto& newp = screen<NewPGiftUI>("NewP");
        engine::Object& newpRoot = node("NewP");
        newp.newpGiftUI = &newpRoot;
        // As with the other gift, the badge is outside the panel, and its visibility is checked
        // separately from the panel's.
        newp.libaoObj = &node("NewPLiBao");
        for (const char* b : {"Get", "Close"}) button(b, &newpRoot, newp, "NewPGiftBtnResponse");
    }
    // The dialogs started from the mode select, where the gift does not open by itself.
    void startPanels() {
        makePanels();
        // Has to come before the first frame. With the hub's state in place the luxury gift would
        // open during that frame and change gameState to GIFT.
        GameR::gameState = GameState::MODE;
        steps(1, kFrame);
    }
    PropManagerR& props() { return *GameR::propManager; }
};

TEST_F(ModePanelsTest, TheLoadoutShowsTheGunsTheSlotsAndTheOffer) {
    RecommandEquiped& r = makeLoadout();
    steps(1, kFrame);
    // Empties one selected prop on purpose, so that the loop below meets an empty slot as well as
    // filled ones.
    props().getCurSelectedGrenades()->setCount(0, false);
    player().setCurSelectedMainGun(GUNS::RSASS);
    r.ShowRecommandEquiped(true);
    EXPECT_EQ(GameR::gameState, GameState::RECOMMANDEQUIPED);
    EXPECT_TRUE(shown("UI Root/Loadout"));

    EXPECT_EQ(r.rWpIndex, GUNS::AWP);
    EXPECT_EQ(text("UI Root/Loadout/Offer/Name"), "AWP");
    EXPECT_EQ(text("UI Root/Loadout/Offer/Price"), "19990");
    EXPECT_TRUE(shown("UI Root/Loadout/Offer/Price/coin"));
    EXPECT_EQ(r.recommandGun->width, 440);  // 220 x 2
    EXPECT_EQ(r.mainGun->spriteName(), "rsass");
    EXPECT_EQ(r.mainGun->width, 400);  // 200 x 2
    // The sprite is 80 high, and the same factor of two that gives the width makes it 160.
    EXPECT_EQ(r.mainGun->height, 160);
    // The sub gun is whatever the player starts with, so the expected sprite is looked up and not
    // written out.
    EXPECT_EQ(r.subGun->spriteName(), gun(player().getCurSelectedSubGun()).spriteName);

    // Pairs a slot's number on screen with the prop it should show. The pointers refer to the
    // props the manager hands out, so counts are read live.
    struct Slot {
        int n;
        const PropR* item;
    };
    for (const Slot& s :
         {Slot{1, props().getMedical()}, Slot{2, props().getDecoy()}, Slot{3, props().getCurSelectedGrenades()},
          Slot{4, props().getCurSelectedGloves()}, Slot{5, props().getCurSelectedArmor()}}) {
        SCOPED_TRACE(s.n);
        const std::string slot = "UI Root/Loadout/Item" + std::to_string(s.n) + "/";
        const bool empty = s.item->count <= 0;
        // Pins which slot is empty. Without it, a changed starting count could send more slots
        // through the short path below and skip their number and picture checks unnoticed.
        EXPECT_EQ(empty, s.n == 3);
        EXPECT_EQ(shown(slot + "no"), empty);
        EXPECT_EQ(shown(slot + "Num"), !empty);
        EXPECT_EQ(shown(slot + "prop"), !empty);
        // An empty slot hides its number and picture, so there is nothing further to compare.
        if (empty) continue;
        EXPECT_EQ(text(slot + "Num"), std::to_string(s.item->count));
        EXPECT_EQ(w().find(slot + "prop")->getComponent<engine::UiSprite>()->spriteName(), s.item->spriteName);
    }
}

TEST_F(ModePanelsTest, UnlockGoldBuysTheOfferedGunOnlyWhenOneIsOfferedAndAffordable) {
    // Balances sit around the price of 19990: 19989 is one coin short, and 20000 leaves 10. The
    // ownedAfter flag also decides which gun should be in the main slot and whether the offer is
    // still visible.
    struct Case {
        const char* name;
        bool open;  // the screen draws its offer first
        int balance;
        int coinsAfter;
        bool ownedAfter;
        const char* message;
    };
    // In this order, on one screen.
    const Case cases[] = {
        // No gun on offer: a click that still arrives buys nothing.
        {"before the screen first opens", false, 30000, 30000, false, ""},
        {"too little", true, 19989, 19989, false, "Not Enough Coins."},
        {"bought", true, 20000, 10, true, "Buy Success, Spend 19990 Coins."},
        {"nothing left to offer", true, 30000, 30000, true, ""},
    };
    RecommandEquiped& r = makeLoadout();
    steps(1, kFrame);
    player().setCurSelectedMainGun(GUNS::RSASS);
    // Only the balance is set anew on each pass. Ownership carries over, so the last case finds
    // the AWP already bought by the one before it, and reordering the rows would break both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player().setCoins(c.balance);
        if (c.open) r.ShowRecommandEquiped(true);
        clearMessage();
        BtnClick::btnname = "UnlockGold";  // the button itself is hidden without an offer
        // Calls the response directly with the button name already in place, which reaches the
        // handler even where a click could not.
        r.RecommandEquipedResponse();
        EXPECT_EQ(player().getCoins(), c.coinsAfter);
        EXPECT_EQ(gun(GUNS::AWP).active, c.ownedAfter);
        EXPECT_EQ(message(), c.message);
        // Buying also equips: the main slot goes from the RSASS to the AWP in the same call.
        EXPECT_EQ(player().getCurSelectedMainGun(), c.ownedAfter ? GUNS::AWP : GUNS::RSASS);
        // Before the first opening the offer has not been drawn, so its visibility says nothing
        // about the purchase yet.
        if (c.open) {
            EXPECT_EQ(shown("UI Root/Loadout/Offer"), !c.ownedAfter);
        }
    }
    engine::Prefs::reopen();
    // The last case set 30000 and bought nothing, so that exact balance must come back from the
    // reopened store.
    EXPECT_EQ(engine::Prefs::getInt("P.coins"), 30000);
}

TEST_F(ModePanelsTest, TheLoadoutsButtonsLeaveForTheHubAndAnUnknownSlotDoesNothing) {
    // The path is relative to the loadout's root. Whether a button leaves is judged by the
    // loadout's own visibility after the click.
    struct Case {
        const char* path;
        bool leaves;
    };
    const Case cases[] = {
        {"Item1/AddItem", true}, {"Item3/AddItem", true}, {"Item5/AddItem", true}, {"Item6/AddItem", false},
        {"BackBottom", true},    {"Replace1", true},      {"Replace2", true},
    };
    RecommandEquiped& r = makeLoadout();
    steps(1, kFrame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Opened again on every pass, since a button that leaves has closed the screen for the
        // next case.
        r.ShowRecommandEquiped(true);
        click(std::string("UI Root/Loadout/") + c.path);
        EXPECT_EQ(shown("UI Root/Loadout"), !c.leaves);
    }
}

TEST_F(ModePanelsTest, EachDialogTakesItsStateAndItsCloseButtonRestoresTheOneItCameFrom) {
    // Each row holds how to open a panel, the state it takes, the buttons that must leave it open
    // and the one that closes it.
    struct Case {
        const char* panel;
        std::function<void()> open;
        int state;
        std::vector<std::string> inert;  // buttons that change nothing
        const char* close;
    };
    // The lambdas read the static script pointers only when called. That matters because this
    // table is built before startPanels creates the scripts behind those pointers.
    const Case cases[] = {
        {"Setting", [] { SettingUI::settingUIScript->ShowSetting(); }, GameState::SETTING, {"MOn", "MOff"}, "OK"},
        {"KeFu", [] { KeFu::keFuScript->ShowKeFu(); }, GameState::KEFU, {}, "OK"},
        {"Exchange", [] { Exchange::exchangeScript->ShowExchange(); }, GameState::EXCHANGE, {"Exchange"}, "OK"},
        {"Gift", [] { GiftUI::giftUIScript->ShowGiftUI(); }, GameState::GIFT, {"Get"}, "Close"},
        {"NewP", [] { NewPGiftUI::newpGiftUIScript->ShowNewPGiftUI(true); }, GameState::NEWPGIFT, {"Get"}, "Close"},
        {"Coins", [] { ShopCoinsUI::shopCoinsUIScript->ShowShopCoins(); }, GameState::SHOPCOINS, {"buy"}, "Close"},
    };
    startPanels();
    // Two starting states are used so that a panel returning to one fixed state, and not to the
    // remembered one, fails on at least one of them.
    for (int from : {GameState::WEAPON, GameState::MAP}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.panel << " from " << from);
            const std::string root = std::string("UI Root/") + c.panel;
            GameR::gameState = from;
            c.open();
            EXPECT_EQ(GameR::gameState, c.state);
            EXPECT_TRUE(shown(root));
            for (const std::string& b : c.inert) {
                click(root + "/" + b);
                EXPECT_EQ(GameR::gameState, c.state) << b;
                EXPECT_TRUE(shown(root)) << b;
            }
            click(root + "/" + c.close);
            EXPECT_FALSE(shown(root));
            // Closing any panel but the coin packs must lead straight back to the starting state.
            if (std::string(c.panel) != "Coins") {
                EXPECT_EQ(GameR::gameState, from);
                continue;
            }
            // The coin packs hand over to the new-player gift, which returns to the same state.
            EXPECT_EQ(GameR::gameState, GameState::NEWPGIFT);
            EXPECT_TRUE(shown("UI Root/NewP"));
            click("UI Root/NewP/Close");
            // The whole chain is from, SHOPCOINS, NEWPGIFT and back to from. The gift must
            // therefore return to the state before the coin packs, not to SHOPCOINS.
            EXPECT_EQ(GameR::gameState, from);
        }
    }
}

TEST_F(ModePanelsTest, TheSoundSwitchAndTheSensitivitySlider) {
    startPanels();
    SettingUI& set = *SettingUI::settingUIScript;
    // Set before opening, because the slider takes its position when the panel is shown. The
    // slider stands 0.1 below the sensitivity, so 0.5 appears as 0.4.
    GameR::SetSensitivityValue(0.5f);
    set.ShowSetting();
    EXPECT_NEAR(set.sensitivity->value(), 0.4f, 1e-6f);
    EXPECT_TRUE(shown("UI Root/Setting/SoundOn"));
    EXPECT_FALSE(shown("UI Root/Setting/SoundOff"));

    // The buttons are named after the state they are clicked in: MOn switches the sound off, and
    // MOff further down switches it on again.
    click("UI Root/Setting/MOn");
    EXPECT_FALSE(GameR::bSound);
    EXPECT_FALSE(shown("UI Root/Setting/SoundOn"));
    EXPECT_TRUE(shown("UI Root/Setting/SoundOff"));
    click("UI Root/Setting/OK");
    // OK adds the 0.1 back, so an untouched slider at 0.4 saves the same 0.5 and repeated visits
    // do not make the value drift.
    EXPECT_NEAR(GameR::sensitivityValue, 0.5f, 1e-6f);
    engine::Prefs::reopen();
    EXPECT_NEAR(engine::Prefs::getFloat("sensitivity"), 0.5f, 1e-6f);
    // The switch is not saved; the panel shows it as it stands.
    EXPECT_FALSE(engine::Prefs::hasKey("bSound"));
    set.ShowSetting();
    EXPECT_TRUE(shown("UI Root/Setting/SoundOff"));
    click("UI Root/Setting/MOff");
    EXPECT_TRUE(GameR::bSound);
    EXPECT_TRUE(shown("UI Root/Setting/SoundOn"));

    // A moved slider is what "OK" saves.
    set.sensitivity->setValue(0.75f);
    click("UI Root/Setting/OK");
    // 0.75 on the slider plus the offset of 0.1 gives 0.85.
    EXPECT_NEAR(GameR::sensitivityValue, 0.85f, 1e-6f);
}

TEST_F(ModePanelsTest, TheGiftOpensAtItsStartUnlessTheModeSelectIsUpAndNeverOnceGivenOrOwned) {
    // Either owning a gift gun or having taken the gift blocks it for good, while the start state
    // only decides whether it opens by itself.
    struct Case {
        const char* name;
        int startState;
        bool awpOwned, gift3;
        bool opensAtStart;
    };
    const Case cases[] = {
        {"hub", GameState::WEAPON, false, false, true},
        {"mode select", GameState::MODE, false, false, false},
        {"a gift gun owned", GameState::WEAPON, true, false, false},
        {"gift taken", GameState::WEAPON, false, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both conditions are written on every pass, so nothing leaks from the previous case.
        gun(GUNS::AWP).active = c.awpOwned;
        player().bGift3 = c.gift3;
        // A fresh panel per case, as each menu-scene load makes one.
        const std::string panel = "Gift" + std::to_string(++n), badge = "LiBao" + std::to_string(n);
        auto& gift = screen<GiftUI>(panel);
        gift.giftUI = &node(panel);
        gift.liBaoObj = {&node(badge)};
        // The state must be in place before the panel's first frame, where it decides about
        // opening by itself.
        GameR::gameState = c.startState;
        steps(1, kFrame);
        EXPECT_EQ(shown("UI Root/" + panel), c.opensAtStart);
        EXPECT_EQ(GameR::gameState, c.opensAtStart ? GameState::GIFT : c.startState);
        // The advertising objects hide within a frame once the gift cannot be had.
        steps(1, kFrame);
        const bool given = c.awpOwned || c.gift3;
        EXPECT_EQ(shown("UI Root/" + badge), !given);
        // An explicit request opens the gift for the mode select case too, but still not once it
        // is given or owned.
        gift.ShowGiftUI();
        EXPECT_EQ(shown("UI Root/" + panel), !given);
    }
}

TEST_F(ModePanelsTest, TheNewPlayerGiftStaysClosedOnceTakenAndItsBadgeHides) {
    startPanels();
    EXPECT_TRUE(shown("UI Root/NewPLiBao"));
    player().setGift1(true);
    // The badge checks the flag as frames pass, so it needs one step after the flag changes.
    steps(1, kFrame);
    EXPECT_FALSE(shown("UI Root/NewPLiBao"));
    GameR::gameState = GameState::WEAPON;
    NewPGiftUI::newpGiftUIScript->ShowNewPGiftUI(true);
    EXPECT_FALSE(shown("UI Root/NewP"));
    // A refused opening must leave the state alone; otherwise the game would sit in NEWPGIFT with
    // no panel to close.
    EXPECT_EQ(GameR::gameState, GameState::WEAPON);
}

TEST_F(ModePanelsTest, TheLuxuryGiftGrantsItsGunsInItsOrderWithCoinsAndItems) {
    startPanels();
    GiftUI& gift = *GiftUI::giftUIScript;
    // Two main-slot and two sub-slot guns: of each pair the later one equipped stays.
    gift.gift3_gun1 = GUNS::SL8G;
    gift.gift3_gun2 = GUNS::G36C;
    gift.gift3_gun3 = GUNS::AWP;
    gift.gift3_gun4 = GUNS::MP7;
    // Starting amounts are read before the grant, so the checks below measure only what the gift
    // adds.
    const int coins = player().getCoins();
    const int medkits = props().getMedical()->count, decoys = props().getDecoy()->count;
    const int grenades = props().getGrenade(2)->count, gloves = props().getGlove(2)->count;
    GameR::gameState = GameState::WEAPON;
    // Opening first lets the panel record WEAPON as the state that the grant must restore when it
    // closes the panel.
    gift.ShowGiftUI();
    gift.getGiftRet3();

    EXPECT_TRUE(player().bGift3);
    for (int g : {GUNS::SL8G, GUNS::G36C, GUNS::AWP, GUNS::MP7}) EXPECT_TRUE(gun(g).active) << g;
    // The AWP is the other main-slot gun and the G36C the other sub-slot one. With the last
    // equipped staying, gun3 must be equipped before gun1, and gun2 before gun4, so the grant does
    // not follow the numbering of the fields.
    EXPECT_EQ(player().getCurSelectedMainGun(), GUNS::SL8G);
    EXPECT_EQ(player().getCurSelectedSubGun(), GUNS::MP7);
    EXPECT_EQ(player().getCoins(), coins + 20000);
    EXPECT_EQ(props().getGrenade(2)->count, grenades + 10);
    EXPECT_EQ(props().getCurSelectedGrenades(), props().getGrenade(2));
    EXPECT_EQ(props().getGlove(2)->count, gloves + 5);
    EXPECT_EQ(props().getCurSelectedGloves(), props().getGlove(2));
    EXPECT_EQ(props().getMedical()->count, medkits + 10);
    EXPECT_EQ(props().getDecoy()->count, decoys + 10);
    EXPECT_EQ(message(), "Successfully Got Luxury Gift");
    EXPECT_EQ(GameR::gameState, GameState::WEAPON);
    EXPECT_FALSE(shown("UI Root/Gift"));
    engine::Prefs::reopen();
    EXPECT_EQ(engine::Prefs::getInt("P.coins"), coins + 20000);
}

TEST_F(ModePanelsTest, TheNewPlayerGiftGrantsTheAwpInHandWithCoinsAndItems) {
    startPanels();
    NewPGiftUI& gift = *NewPGiftUI::newpGiftUIScript;
    const int coins = player().getCoins();
    const int grenades = props().getGrenade(0)->count, gloves = props().getGlove(0)->count;
    GameR::gameState = GameState::EQUIP;
    gift.ShowNewPGiftUI(true);
    gift.getNewPGiftRet();

    EXPECT_TRUE(player().bGift1);
    EXPECT_TRUE(gun(GUNS::AWP).active);
    EXPECT_EQ(player().getCurSelectedMainGun(), GUNS::AWP);
    // Filling the main slot is not enough here: the gun currently held has to change as well.
    EXPECT_EQ(player().getCurSelectedGun(), GUNS::AWP);
    EXPECT_EQ(player().getCoins(), coins + 5000);
    EXPECT_EQ(props().getGrenade(0)->count, grenades + 10);
    EXPECT_EQ(props().getGlove(0)->count, gloves + 5);
    EXPECT_EQ(message(), "getGift1Success");
    EXPECT_EQ(GameR::gameState, GameState::EQUIP);
    EXPECT_FALSE(shown("UI Root/NewP"));
    // No frame is stepped after the grant, so the badge has to be hidden by the grant itself and
    // not by the next per-frame check.
    EXPECT_FALSE(shown("UI Root/NewPLiBao"));
}

}  // namespace
