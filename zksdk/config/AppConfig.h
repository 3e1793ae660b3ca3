#pragma once
// The record of "appConfig.json": whether the ad layer uses test ads and
// whether the application writes debug log lines. Both false unless the file
// sets them.
#include <optional>
#include <string>
#include <string_view>

namespace ZkSDK::Config {

struct AppConfig {
    static constexpr const char* FileName = "appConfig.json";

    bool IsTestAd = false;
    bool LogEnable = false;

    // The record in `text`: a JSON object whose "IsTestAd" and "LogEnable",
    // when present, are booleans; other members are ignored. Anything else
    // (a key given twice included) gives nullopt and says why in `error`,
    // as "appConfig.json: IsTestAd: expects true or false, got 1". The asset
    // check runs the same reading on the file.
    static std::optional<AppConfig> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace ZkSDK::Config
