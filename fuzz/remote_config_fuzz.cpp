// The remote-configuration values (one JSON object of texts): anything else
// is refused with a DataError.
// Seeds: assets/services/remoteconfig.json
#include "engine/data/DataError.h"
#include "fuzz/FuzzTarget.h"
#include "zksdk/remoteconfig/RemoteConfigValues.h"

ZK_FUZZ_TARGET(remote_config) {
    try {
        ZkSDK::RemoteConfig::RemoteConfigValues::FromJson(zkfuzz::text(data, size));
        return true;
    } catch (const engine::DataError&) {
        return false;
    }
}
