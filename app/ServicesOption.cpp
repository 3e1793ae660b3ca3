/*
 * Turns two run options into process-wide state. One parses JSON text into a scripted
 * remote-configuration client and installs it; the other sets the white-list server's address.
 * Input that is refused gives a message on stderr and false, and the earlier state stays.
 */
#include "ServicesOption.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bridge/AdsWL.h"
#include "engine/data/DataError.h"
#include "engine/io/Files.h"
#include "platform/remoteconfig/ScriptedRemoteConfig.h"
#include "zksdk/remoteconfig/RemoteConfigValues.h"

namespace app {

bool useRemoteConfig(const std::string& values) {
    std::filesystem::path file = values;
    // An existing path wins over a shipped name: remoteconfig means the asset only when the
    // working directory holds nothing called that.
    if (!std::filesystem::exists(file) && engine::Files::isSafeFileName(values))
        file = engine::Files::assetDir() / "services" / (values + ".json");
    auto text = engine::Files::readFile(file);
    if (!text) {
        std::fprintf(stderr,
                     "zkgame: cannot read the remote-configuration values '%s'; give a path, or remoteconfig (the "
                     "shipped assets/services/remoteconfig.json)\n",
                     values.c_str());
        return false;
    }
    try {
        auto client = std::make_shared<platform::ScriptedRemoteConfig>();
        for (const auto& [key, value] : ZkSDK::RemoteConfig::RemoteConfigValues::FromJson(*text, file.string()))
            client->setServerValue(key, value);
        // Installed only after the whole text has parsed, so a DataError leaves the current client
        // in place.
        platform::RemoteConfigClient::install(client);
        return true;
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "zkgame: %s\n", e.what());
        return false;
    }
}

bool useWhiteListServer(const std::string& url) {
    if (!AdsWL::IsSecureAddress(url)) {
        std::fprintf(stderr, "zkgame: the white-list address '%s' is not HTTPS\n", url.c_str());
        return false;
    }
    AdsWL::Server = url;
    return true;
}

}  // namespace app
