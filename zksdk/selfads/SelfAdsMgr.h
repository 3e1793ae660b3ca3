#pragma once
// The cross-promotion manager: the list of the maker's other games shown as
// a promo icon and a more-games panel. Lives on the object "SelfAdsMgr",
// kept across scene loads.
//
// Only its entry points stand yet; the promoted-games lists come later.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"

namespace ZkSDK::SelfAds {

class SelfAdsMgr : public engine::Component {
    ZK_COMPONENT(SelfAdsMgr, engine::Component)
public:
    // The manager found in the loaded scenes, else a new one. Main thread.
    static SelfAdsMgr& Instance();
    // The remote list of promoted games from remote configuration.
    void HandleRemoteSelfGamesConfig(const std::optional<std::string>& remoteConfig);
    // Places a promo icon under `parent` at `position` (local), scaled, and
    // refreshes it every `refreshTime` seconds. The promoted-games list is not
    // up yet, so there is nothing to place.
    void ShowSelfAdIcon(engine::Vec3 /*position*/, engine::Object* /*parent*/, engine::Vec3 /*scale*/,
                        float /*refreshTime*/) {}
    // Opens the more-games panel, with a button that quits the application
    // when `exitButton`; nothing to show until the promoted-games list is up.
    void ShowMoreSelfAd(bool /*exitButton*/, float /*refreshTime*/) {}

private:
    ZK_PROCESS_STATE_ACCESS(SelfAdsMgr);
    static engine::Handle<SelfAdsMgr> m_Instance;
};

}  // namespace ZkSDK::SelfAds
