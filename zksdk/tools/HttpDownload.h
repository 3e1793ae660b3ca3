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
    // What a downloaded picture may be (promotion and white-list pictures
    // alike): its bytes on the way, a longer download failing, and its pixels,
    // refused from its header before it is decoded (a small file can
    // announce a huge image).
    static constexpr std::size_t MaxPictureBytes = 1u << 20;
    static constexpr long long MaxPicturePixels = 2048LL * 1024;
    // The most entries a downloaded list is taken with; later ones are
    // dropped (each brings pictures to fetch, decode and keep).
    static constexpr int MaxListEntries = 64;
    // The largest file taken: only pictures are fetched here.
    static constexpr std::size_t MaxBytes = MaxPictureBytes;
    static constexpr double TimeoutSeconds = 30;

    // Downloads `uri` and calls getData with the bytes of a complete 2xx
    // answer, or with nullopt on any failure (no server, an error status, a
    // stalled or cut-off transfer, an empty body).
    // (An instance call: the service has no state, and a member routine keeps
    // clang's sanitizer builds happy where a static one does not compile.)
    engine::Routine GetData(std::string uri, std::function<void(std::optional<std::string>)> getData) const;
};

}  // namespace ZkSDK::Tools
