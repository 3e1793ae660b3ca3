/*
 * Maps a Value's variant index to a printable name; the cases must follow the order of Value's
 * alternatives.
 */
#include "engine/core/Value.h"

namespace engine {

const char* valueKindName(const Value& v) {
    switch (v.index()) {
        case 0: return "none";
        case 1: return "bool";
        case 2: return "int";
        case 3: return "float";
        case 4: return "string";
        case 5: return "vector";
        case 6: return "object";
    }
    return "?";
}

}  // namespace engine
