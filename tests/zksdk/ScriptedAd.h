#pragma once
// A slot of a scripted ad network. Requests and shows are counted; the test
// answers them later, from a thread of the network's own, through the
// main-thread dispatcher, the way the real networks call back. Nothing
// happens on the main thread until the next frame.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "zksdk/ad/AdBase.h"
#include "zksdk/ad/AdManagerBase.h"
#include "zksdk/tools/MainThreadDispatcher.h"

namespace sdktest {

class ScriptedAd : public ZkSDK::Ad::AdBase {
public:
    ScriptedAd(ZkSDK::Ad::ADType kind, int id, std::string adUnitId)
        : AdBase(id, std::move(adUnitId), false), kind_(kind) {}
    using AdBase::RequestAd;

    ZkSDK::Ad::ADType ADType() const override { return kind_; }
    bool IsLoaded() const override { return ready_; }
    void Show(const std::string& adPos) override {
        AdBase::Show(adPos);
        ++shows;
        if (kind_ != ZkSDK::Ad::ADType::Banner) ready_ = false;  // a full-screen ad is used once
    }
    void Hide() override {
        AdBase::Hide();
        ++hides;
    }

    // The network already holds a ready ad (a preload the chain did not ask for).
    void holdReadyAd() { ready_ = true; }

    void answerLoaded() {
        fromNetwork([this] {
            ready_ = true;
            HandleOnAdLoaded();
        });
    }
    void answerFailedToLoad() {
        fromNetwork([this] { HandleOnAdFailedToLoad(); });
    }
    void answerOpening() {
        fromNetwork([this] { HandleOnAdOpening(); });
    }
    void answerImpression() {
        fromNetwork([this] { HandleOnAdDidRecordImpression(); });
    }
    void answerFailedShow() {
        fromNetwork([this] { HandleOnAdFailedShow(); });
    }
    void answerReward() {
        fromNetwork([this] { HandleOnAdReward(); });
    }
    void answerClosed() {
        fromNetwork([this] { HandleOnAdClosed(); });
    }

    int requests = 0;
    int shows = 0;
    int hides = 0;

protected:
    void RequestAd() override { ++requests; }

private:
    template <class F>
    static void fromNetwork(F action) {
        std::thread([action] { ZkSDK::Tools::MainThreadDispatcher::executeInUpdate(action); }).join();
    }

    ZkSDK::Ad::ADType kind_;
    bool ready_ = false;
};

// Makes ScriptedAds for a manager's chain and keeps them by chain position.
struct ScriptedNetwork {
    std::vector<ScriptedAd*> slots;

    ZkSDK::Ad::SlotFactories factories(ZkSDK::Ad::ADType kind) {
        auto make = [this, kind](int id, const std::string& unit, platform::AdSize, platform::AdPosition) {
            auto ad = std::make_unique<ScriptedAd>(kind, id, unit);
            slots.push_back(ad.get());
            return std::unique_ptr<ZkSDK::Ad::IAd>(std::move(ad));
        };
        return {make, make};
    }
};

}  // namespace sdktest
