#pragma once
// The mobile-ad network package's banner placement types: a banner's size in
// density-independent pixels and where on the screen it sits. The rest of the
// package (ad objects, requests, events) joins these here.

namespace platform {

struct AdSize {
    int width = 320;  // dp
    int height = 50;  // dp
    bool operator==(const AdSize&) const = default;
    // The network's standard banner.
    static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace platform
