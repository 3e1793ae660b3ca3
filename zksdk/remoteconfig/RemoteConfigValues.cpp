/*
 * Reads a remote configuration text into a key-to-text map, all or nothing: the first fault throws
 * with the file name, so a caller gets no partly filled map.
 */
#include "zksdk/remoteconfig/RemoteConfigValues.h"

#include "engine/data/JsonReader.h"

namespace ZkSDK::RemoteConfig {

std::map<std::string, std::string> RemoteConfigValues::FromJson(std::string_view text, const std::string& file) {
    // Checked before parsing, so an oversized text costs no parse; exactly MaxBytes still passes.
    if (text.size() > MaxBytes)
        throw engine::DataError(file, "", "", "larger than " + std::to_string(MaxBytes) + " bytes");
    const auto j = engine::JsonReader::parse(text, file);
    if (!j.is_object()) throw engine::DataError(file, "", "", "not an object of values");
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : j.items()) {
        if (!value.is_string())
            throw engine::DataError(file, "", key, engine::JsonReader::describe(value) + " is not a text");
        values[key] = value.get<std::string>();
    }
    return values;
}

}  // namespace ZkSDK::RemoteConfig
