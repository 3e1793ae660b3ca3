#include "bridge/AndroidRecMsg.h"

#include <charconv>
#include <limits>

#include "bridge/Ads.h"
#include "bridge/GameInterface.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/PlayerR.h"
#include "platform/android/AndroidJava.h"
#include "zksdk/tools/MainThreadDispatcher.h"

ZK_REGISTER_COMPONENT(AndroidRecMsg)
ZK_REGISTER_COMPONENT(Purchase1)

void AndroidRecMsg::bind(engine::ClassBinder<AndroidRecMsg>& b) {
    b.method("ReceiveFromAndroid", &AndroidRecMsg::ReceiveFromAndroid);
}

void Purchase1::bind(engine::ClassBinder<Purchase1>& b) { b.method("PayItemByAds", &Purchase1::PayItemByAds); }

void AndroidRecMsg::Listen() {
    // The hand-off needs its drain: a scene that never starts the SDK would
    // otherwise hold every message of the Android side for good.
    ZkSDK::Tools::MainThreadDispatcher::Instance();
    platform::AndroidJava::current()->setMessageReceiver(
        [](const std::string& object, const std::string& method, const std::string& argument) {
            ZkSDK::Tools::MainThreadDispatcher::executeInUpdate([object, method, argument] {
                if (engine::Object* o = engine::World::current().find(object)) o->sendMessage(method, argument);
            });
        });
}

void AndroidRecMsg::ReceiveFromAndroid(std::string str) {
    engine::Log::info("AndroidRecMsg: " + str);
    if (str == AdmobFullOpened) {
        if (!Ads::bShowAdmobIng) return;
        Ads::bShowAdmobIng = false;
        Ads::RunPendingAction();
    } else if (str == NotAdmobFull) {
        Ads::bShowAdmobIng = false;
        Ads::RunPendingAction();
    } else if (str == AdmobReward || str == VideoAdsReward || str == ChartboostAdsReward || str == "Reward") {
        if (GameInterface* game = GameInterface::gameInterface.get()) game->Reward(str);
    }
}

void Purchase1::PayItemByAds(std::string coins) {
    int n = 0;
    const char* end = coins.data() + coins.size();
    auto [p, ec] = std::from_chars(coins.data(), end, n);
    if (ec != std::errc() || p != end || coins.empty()) {
        engine::Log::warning("PayItemByAds: not a coin count: " + coins);
        return;
    }
    // A grant pays; taking coins away is no grant.
    if (n < 0) {
        engine::Log::warning("PayItemByAds: a grant below zero is refused: " + coins);
        return;
    }
    PlayerR* player = PlayerR::profile.get();
    if (!player) return;
    const long long sum = static_cast<long long>(player->coins()) + n;
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max()) {
        engine::Log::warning("PayItemByAds: the balance cannot hold " + coins + " more coins");
        return;
    }
    player->setCoins(static_cast<int>(sum));
}
