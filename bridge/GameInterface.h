#pragma once
// The reward interface through which every earned reward reaches the game:
// the rewarded ads of the SDK and the Android side's reward messages. The
// game root registers its GameImp at every menu-scene load.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class GameInterface {
public:
    using Action = std::function<void()>;

    virtual ~GameInterface() = default;
    // Does nothing here; GameImp pays.
    virtual void Reward(const std::optional<std::string>& /*rewardItem*/) {}

    static std::unique_ptr<GameInterface> gameInterface;  // null until the root registers one
    // The pending reward continuation: set by a rewarded-ad request of the
    // screens, run and cleared by the next reward of any origin.
    static Action rewardAction;
    static void SetInterface(std::unique_ptr<GameInterface> instance) { gameInterface = std::move(instance); }
};
