#include "zksdk/config/AppConfig.h"

#include <nlohmann/json.hpp>

namespace ZkSDK::Config {

namespace {
std::optional<AppConfig> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}
}  // namespace

std::optional<AppConfig> AppConfig::FromJson(std::string_view text, std::string* error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail(error, std::string(FileName) + " is not valid JSON");
    if (!doc.is_object()) return fail(error, std::string(FileName) + " is not a JSON object");
    AppConfig config;
    for (auto [key, field] : {std::pair{"IsTestAd", &config.IsTestAd}, std::pair{"LogEnable", &config.LogEnable}}) {
        auto it = doc.find(key);
        if (it == doc.end()) continue;
        if (!it->is_boolean()) return fail(error, std::string(FileName) + ": \"" + key + "\" is not a boolean");
        *field = it->get<bool>();
    }
    return config;
}

}  // namespace ZkSDK::Config
