#pragma once
// The one seedable source of random numbers.
//
// Integer ranges exclude the upper bound, float ranges include it. The default
// seed comes from the OS's cryptographic source; tests seed it or script the
// exact values the next calls return.
#include <cstdint>
#include <deque>
#include <random>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    // [min, max) for integers; returns min when max <= min.
    static int range(int min, int max);
    // [min, max] for floats.
    static float range(float min, float max);
    // [0, 1].
    static float value();
    static glm::vec2 insideUnitCircle();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();

    static void seed(std::uint64_t s);
    static void seedFromOs();

    // Scripted results: the next integer (float) calls return these in order,
    // clamped into the asked range, before the generator is used again.
    static void scriptInts(std::initializer_list<int> values);
    static void scriptFloats(std::initializer_list<float> values);
    static void clearScript();

    // Fills a buffer from the OS's cryptographic source.
    static void cryptoBytes(void* out, std::size_t n);
};

}  // namespace engine
