/*
 * Supplies the remote configuration client's default implementation, the scripted one, and turns
 * its statuses and times into text.
 */
#include "platform/remoteconfig/RemoteConfigClient.h"

#include <ctime>

#include "platform/remoteconfig/ScriptedRemoteConfig.h"

namespace platform {

std::shared_ptr<RemoteConfigClient> RemoteConfigClient::makeDefault() {
    return std::make_shared<ScriptedRemoteConfig>();
}

std::string_view nameOf(DependencyStatus s) {
    // The enumerator's value is the index, so the order here must match DependencyStatus; a new
    // status needs its text at the same position.
    static constexpr std::string_view n[] = {"Available",
                                             "UnavailableDisabled",
                                             "UnavailableInvalid",
                                             "UnavailableMissing",
                                             "UnavailablePermission",
                                             "UnavailableUpdating",
                                             "UnavailableUpdaterequired",
                                             "UnavailableOther"};
    return n[static_cast<int>(s)];
}

std::string_view nameOf(LastFetchStatus s) {
    static constexpr std::string_view n[] = {"Success", "Failure", "Pending"};
    return n[static_cast<int>(s)];
}

std::string timeText(std::chrono::system_clock::time_point t) {
    const std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    // gmtime_r fills the local tm, so callers on different threads do not share a buffer as they
    // would with gmtime.
    gmtime_r(&secs, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

}  // namespace platform
