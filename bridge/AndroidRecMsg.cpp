/*
 * Carries messages from the Android side to game objects by name and acts on the ad answers among
 * them. Listen queues each message for the main thread, and ReceiveFromAndroid then either ends
 * the pending full-screen request or pays a reward. Purchase1 passes a coin text on to the
 * player's profile.
 */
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
            // The strings are copied into the task because it runs after this call has returned.
            // The object is looked up only then, so a message for one that no longer exists is
            // dropped.
            ZkSDK::Tools::MainThreadDispatcher::executeInUpdate([object, method, argument] {
                if (engine::Object* o = engine::World::current().find(object)) o->sendMessage(method, argument);
            });
        });
}

void AndroidRecMsg::ReceiveFromAndroid(std::string str) {
    engine::Log::info("AndroidRecMsg: " + str);
    if (str == AdmobFullOpened) {
        // A repeated opening message finds the flag down and does nothing. The flag falls before
        // the action runs, so an action that raises it for another ad is not undone.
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
    if (PlayerR* player = PlayerR::profile.get()) player->grantCoins(coins, "PayItemByAds");
}
