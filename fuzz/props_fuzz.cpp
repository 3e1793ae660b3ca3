// The equipment catalogue "props": a broken one is refused with a
// std::runtime_error naming it.
// Seeds: assets/resources/props.xml
#include <stdexcept>

#include "fuzz/FuzzTarget.h"
#include "game/PropManagerR.h"

ZK_FUZZ_TARGET(props) {
    try {
        PropManagerR catalogue(zkfuzz::text(data, size));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}
