#pragma once
// Starts the video-ad network once per process, when the ad layer starts,
// with the configured game id, the test mode and per-placement loading. Its
// start-up listener only posts to the main-thread dispatcher, which logs and
// reports the result; nothing else waits for it.
#include <memory>
#include <string>

#include "platform/videoads/VideoAds.h"

namespace ZkSDK::Ad::VideoAds {

class VideoAdsMgr : public platform::VideoAdsInitializationListener, public std::enable_shared_from_this<VideoAdsMgr> {
public:
    // Created on first use.
    static VideoAdsMgr& Instance();

    void InitializeAds();
    const std::string& GameId() const { return m_GameId; }

    void OnInitializationComplete() override;
    void OnInitializationFailed(const std::string& error, const std::string& message) override;

    // The one instance; null until first use.
    static std::shared_ptr<VideoAdsMgr> m_Instance;

private:
    std::string m_GameId;
    bool m_EnablePerPlacementMode = true;
};

}  // namespace ZkSDK::Ad::VideoAds
