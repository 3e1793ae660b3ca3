// The white-list service's reply and the list it carries: a reply that cannot
// be read is no reply (rc -1); a list that is none throws std::runtime_error;
// unsafe entries are skipped.
// Seeds: assets/services/whitelist.json
#include <stdexcept>

#include "bridge/AdsWL.h"
#include "fuzz/FuzzTarget.h"

ZK_FUZZ_TARGET(white_list) {
    AdsWL::gameWLManager = {};
    const RMD reply = AdsWL::getRMD(std::string(zkfuzz::text(data, size)));
    if (reply.rc != 0 || !reply.data.is_string()) return false;
    try {
        AdsWL::ParseWeaponsXml(reply.data.get<std::string>());
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}
