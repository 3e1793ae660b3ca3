#pragma once
// Ad unit ids, placement names and game ids are the maker's account data:
// log lines carry only their last four characters, the rest starred out
// ("zk-mobile-ads/banner-1" → "******************er-1"). Ids of four
// characters or fewer are starred out whole.
#include <string>
#include <string_view>

namespace ZkSDK::Tools {

inline std::string Masked(std::string_view id) {
    constexpr std::size_t kShown = 4;
    if (id.size() <= kShown) return std::string(id.size(), '*');
    return std::string(id.size() - kShown, '*') + std::string(id.substr(id.size() - kShown));
}

}  // namespace ZkSDK::Tools
