#pragma once
// The values a remote-configuration service serves, as one JSON object of
// texts: { "Key": "...", "SelfGamesConfig": "<GamesConfig>...</GamesConfig>" }.
// Read with the data files' strict reader: malformed JSON, a repeated key or
// a value that is not text is refused with engine::DataError.
#include <map>
#include <string>
#include <string_view>

namespace ZkSDK::RemoteConfig {

class RemoteConfigValues {
public:
    static constexpr std::size_t MaxBytes = 1024 * 1024;
    static std::map<std::string, std::string> FromJson(std::string_view text, const std::string& file = {});
};

}  // namespace ZkSDK::RemoteConfig
