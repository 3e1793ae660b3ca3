#include <gtest/gtest.h>

#include <climits>

#include "ScreensTest.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiWidget.h"
#include "player/PlayerRManager.h"
#include "screens/Shop.h"
#include "screens/ShowMessage.h"

namespace {

using screentest::ScreensTest;

class ShopTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        PlayerRManager::player = std::make_unique<PlayerR>();
        rig = makeMessage();
    }
    MessageRig rig{};
};

TEST_F(ShopTest, BuyAppliesTheOneCoinRule) {
    struct Case {
        int balance, count, price;
        int bought, newBalance;
        const char* message;  // "" when nothing is shown
    };
    const Case cases[] = {
        {1000, 2, 300, 2, 400, "Buy Success, Spend 600 Coins."},
        {600, 2, 300, 2, 0, "Buy Success, Spend 600 Coins."},     // exactly the balance
        {1000, 5, 300, 3, 100, "Buy Success, Spend 900 Coins."},  // as many as it allows
        {299, 1, 300, 0, 299, "Not Enough Coins."},
        {-50, 1, 10, 0, -50, "Not Enough Coins."},
        {500, 1, 0, 0, 500, ""},  // free: the caller grants it
        {500, 1, -5, 0, 500, ""},
        {500, 0, 100, 0, 500, ""},
        {500, -3, 100, 0, 500, ""},  // would pay the player
        // 65536 x 65536 wraps to 0 in 32 bits and would look affordable.
        {1000, 65536, 65536, 0, 1000, "Not Enough Coins."},
        {INT_MAX, 2, INT_MAX, 1, 0, "Buy Success, Spend 2147483647 Coins."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " coins, " << c.count << " x " << c.price);
        engine::Prefs::deleteAll();
        engine::Prefs::save();
        rig.label->text.clear();
        PlayerRManager::player->coins(c.balance);  // memory only, like a level's reward before the result

        int granted = -1;  // the grant runs only for a purchase, with its count
        EXPECT_EQ(Shop::Buy(c.count, c.price, [&](int n) { granted = n; }), c.bought);
        EXPECT_EQ(granted, c.bought > 0 ? c.bought : -1);
        EXPECT_EQ(PlayerRManager::player->coins(), c.newBalance);
        EXPECT_EQ(rig.label->text, c.message);

        // A spend is on disk at once; a refusal writes nothing.
        engine::Prefs::reopen();
        bool spent = c.newBalance != c.balance;
        EXPECT_EQ(engine::Prefs::hasKey("P.coins"), spent);
        EXPECT_EQ(engine::Prefs::getInt("P.coins", c.balance), c.newBalance);
    }
}

TEST_F(ShopTest, WithoutAMessageOnScreenThePurchaseStillGoesThrough) {
    w().destroyImmediate(rig.message->object());
    PlayerRManager::player->coins(1000);
    EXPECT_EQ(Shop::Buy(1, 300, {}), 1);
    EXPECT_EQ(PlayerRManager::player->coins(), 700);
}

TEST_F(ShopTest, WithoutAProfileNothingIsBoughtAndItSaysWhy) {
    PlayerRManager::player.reset();
    engine::LogCapture log;
    EXPECT_EQ(Shop::Buy(1, 300, [](int) { FAIL() << "granted"; }), 0);
    EXPECT_TRUE(log.containsPart("no player profile"));
    EXPECT_EQ(rig.label->text, "");
}

}  // namespace
