#pragma once
// The video-ad network's client package: start-up with a game id, test mode
// and per-placement loading, then load and show by placement name with
// listener objects. Every listener is called on the package's own thread.
#include <memory>
#include <string>

#include "platform/Installed.h"

namespace platform {

// The package's error names.
namespace VideoAdsError {
// Start-up
inline constexpr const char* INTERNAL_ERROR = "INTERNAL_ERROR";
inline constexpr const char* INVALID_ARGUMENT = "INVALID_ARGUMENT";
// Loads
inline constexpr const char* NO_FILL = "NO_FILL";
inline constexpr const char* TIMEOUT = "TIMEOUT";
inline constexpr const char* NOT_INITIALIZED = "NOT_INITIALIZED";
// Shows
inline constexpr const char* NOT_READY = "NOT_READY";
inline constexpr const char* VIDEO_PLAYER_ERROR = "VIDEO_PLAYER_ERROR";
}  // namespace VideoAdsError

// How a show ended.
enum class ShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };

class VideoAdsInitializationListener {
public:
    virtual ~VideoAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
};

class VideoAdsLoadListener {
public:
    virtual ~VideoAdsLoadListener() = default;
    virtual void OnAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdsFailedToLoad(const std::string& placementId, const std::string& error,
                                   const std::string& message) = 0;
};

class VideoAdsShowListener {
public:
    virtual ~VideoAdsShowListener() = default;
    virtual void OnAdsShowFailure(const std::string& placementId, const std::string& error,
                                  const std::string& message) = 0;
    virtual void OnAdsShowStart(const std::string& placementId) = 0;
    virtual void OnAdsShowClick(const std::string& placementId) = 0;
    virtual void OnAdsShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

class VideoAdsClient {
public:
    virtual ~VideoAdsClient() = default;
    // Listeners are held weakly: one that is gone by the time of its event
    // is not called.
    virtual void Initialize(const std::string& gameId, bool testMode, bool enablePerPlacementLoad,
                            std::weak_ptr<VideoAdsInitializationListener> listener) = 0;
    virtual void Load(const std::string& placementId, std::weak_ptr<VideoAdsLoadListener> listener) = 0;
    virtual void Show(const std::string& placementId, std::weak_ptr<VideoAdsShowListener> listener) = 0;

    static std::shared_ptr<VideoAdsClient> current() { return Installed<VideoAdsClient>::get(); }
    static void install(std::shared_ptr<VideoAdsClient> c) { Installed<VideoAdsClient>::install(std::move(c)); }
    static std::shared_ptr<VideoAdsClient> makeDefault();
};

}  // namespace platform
