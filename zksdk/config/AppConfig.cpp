/*
 * Reads the application's configuration record from JSON and registers that same reading as the
 * asset check's validator for the file. The registration happens during static initialisation, as
 * a side effect of setting a constant.
 */
#include "zksdk/config/AppConfig.h"

#include "engine/data/AssetCheck.h"
#include "engine/data/JsonReader.h"

namespace ZkSDK::Config {

std::optional<AppConfig> AppConfig::FromJson(std::string_view text, std::string* error) {
    try {
        engine::JsonReader::Json doc = engine::JsonReader::parse(text, FileName);
        engine::JsonReader r(doc, "", FileName);
        AppConfig config;
        // The field already holds false, and that value stands when the key is absent.
        r.boolean("IsTestAd", config.IsTestAd);
        r.boolean("LogEnable", config.LogEnable);
        return config;
    } catch (const engine::DataError& e) {
        // The caller may pass no error string. Exceptions other than DataError are not caught here
        // and reach the caller.
        if (error) *error = e.what();
        return std::nullopt;
    }
}

namespace {
// The asset check refuses a configuration the SDK would not take.
const bool kValidatorAdded = (engine::AssetCheck::addValidator(AppConfig::FileName,
                                                               [](const std::string&, const std::string& text) {
                                                                   std::string error;
                                                                   (void)AppConfig::FromJson(text, &error);
                                                                   // Empty when the text was accepted, because FromJson
                                                                   // writes the error only on failure.
                                                                   return error;
                                                               }),
                              true);
}  // namespace

}  // namespace ZkSDK::Config
