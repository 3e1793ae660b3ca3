// The SDK configuration "appConfig.json": a bad one gives no record and says
// why; nothing throws.
// Seeds: assets/appConfig.json
#include "fuzz/FuzzTarget.h"
#include "zksdk/config/AppConfig.h"

ZK_FUZZ_TARGET(app_config) {
    std::string error;
    return ZkSDK::Config::AppConfig::FromJson(zkfuzz::text(data, size), &error).has_value();
}
