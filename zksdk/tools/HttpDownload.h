#pragma once
// The SDK's downloads: GETs through the engine's HTTP client, run as a
// routine on the caller's object, with the result reported as an analytics
// event. Stateless: an instance is made where needed. Main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"

namespace ZkSDK::Tools {

class HttpDownload {
public:
    // The largest file taken: promotion pictures are small.
    static constexpr std::size_t MaxBytes = 4u * 1024 * 1024;
    static constexpr double TimeoutSeconds = 30;

    // Downloads `uri` and calls getData with the bytes of a complete 2xx
    // answer, or with nullopt on any failure (no server, an error status, a
    // stalled or cut-off transfer, an empty body).
    // (An instance call: the service has no state, and a member routine keeps
    // clang's sanitizer builds happy where a static one does not compile.)
    engine::Routine GetData(std::string uri, std::function<void(std::optional<std::string>)> getData) const;
};

}  // namespace ZkSDK::Tools
