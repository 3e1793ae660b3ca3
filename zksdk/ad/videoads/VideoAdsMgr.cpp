/*
 * Starts the video-ad network with the configured values and turns its answer into a log line and
 * analytics names on the main thread. The single instance is itself the network's start-up
 * listener.
 */
#include "zksdk/ad/videoads/VideoAdsMgr.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "zksdk/EventEnums.h"
#include "zksdk/analytics/Analytics.h"
#include "zksdk/config/SDKConfig.h"
#include "zksdk/tools/MainThreadDispatcher.h"

namespace ZkSDK::Ad::VideoAds {

using engine::Log;

std::shared_ptr<VideoAdsMgr> VideoAdsMgr::m_Instance;

ZK_PROCESS_STATE_VALUES(VideoAdsMgr, VideoAdsMgr::m_Instance);

VideoAdsMgr& VideoAdsMgr::Instance() {
    // The instance must be owned by a shared pointer: without one, weak_from_this in InitializeAds
    // would give an empty pointer and the network would have no listener.
    if (!m_Instance) m_Instance = std::make_shared<VideoAdsMgr>();
    return *m_Instance;
}

void VideoAdsMgr::InitializeAds() {
    Log::info("AD: VideoAds InitializeAds");
    Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitADMgr, InitSDKEnum::InitVideoAds});
    m_GameId = Config::SDKConfig::VideoAds_GameId();
    platform::VideoAdsClient::current()->Initialize(m_GameId, Config::SDKConfig::IsTest, m_EnablePerPlacementMode,
                                                    weak_from_this());
}

void VideoAdsMgr::OnInitializationComplete() {
    // The action captures nothing of this object, so it can run even after the instance is gone.
    Tools::MainThreadDispatcher::executeInUpdate([] {
        Log::info("AD: VideoAds Initialization Complete");
        Analytics::Analytics::Event(
            {EventType::InitSDK, InitSDKEnum::InitADMgr, InitSDKEnum::InitVideoAds, Result::Success});
    });
}

void VideoAdsMgr::OnInitializationFailed(const std::string& error, const std::string& message) {
    Tools::MainThreadDispatcher::executeInUpdate([error, message] {
        Log::info("AD: VideoAds Initialization Failed: " + error + " - " + message);
        // Two names: the cut at 3 sends the one ending in the failed result, then the full one
        // adds the error.
        Analytics::Analytics::Event(
            {EventType::InitSDK, InitSDKEnum::InitADMgr, InitSDKEnum::InitVideoAds, Result::Failed, error}, {3});
    });
}

}  // namespace ZkSDK::Ad::VideoAds
