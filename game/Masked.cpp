#include "game/Masked.h"

#include "engine/core/Random.h"

std::uint32_t MaskedBase::nextMask() {
    // Not part of the process reset: a fresh process starts this sequence at
    // an unforeseeable point anyway, and a value read back needs only its own mask.
    static std::uint32_t state = [] {
        std::uint32_t s = 0;
        engine::Random::cryptoBytes(&s, sizeof s);
        return s ? s : 0x9e3779b9u;  // xorshift must not start at 0
    }();
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
