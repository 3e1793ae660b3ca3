/*
 * Draws from one shared generator, seeded from the OS when first used. Both range calls take
 * queued scripted values first, and such calls do not advance the generator. The circle and sphere
 * helpers bypass the queues, so only a seed makes them repeatable.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/core/ProcessState.h"

namespace engine {
namespace {

struct State {
    std::mt19937_64 gen;
    std::deque<int> ints;
    std::deque<float> floats;
    State() {
        std::uint64_t s;
        Random::cryptoBytes(&s, sizeof s);
        gen.seed(s);
    }
};

State& state() {
    static State s;
    return s;
}

// Uniform in [0, 1) with 24 bits, the precision of a float.
float unit() { return static_cast<float>(state().gen() >> 40) / static_cast<float>(1 << 24); }

}  // namespace

void Random::cryptoBytes(void* out, std::size_t n) {
    std::random_device rd;  // /dev/urandom on Linux
    auto* p = static_cast<unsigned char*>(out);
    while (n > 0) {
        unsigned int v = rd();
        // The last draw may be cut short: with 4-byte draws, 10 bytes are filled as 4, 4 and 2.
        std::size_t k = std::min(n, sizeof v);
        std::memcpy(p, &v, k);
        p += k;
        n -= k;
    }
}

int Random::range(int min, int max) {
    auto& s = state();
    if (!s.ints.empty()) {
        int v = s.ints.front();
        s.ints.pop_front();
        // The scripted value is used up even when the range is empty. A scripted 9 in range(0, 5)
        // gives 4.
        return max <= min ? min : std::clamp(v, min, max - 1);
    }
    if (max <= min) return min;
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(s.gen));
}

float Random::range(float min, float max) {
    auto& s = state();
    if (!s.floats.empty()) {
        float v = s.floats.front();
        s.floats.pop_front();
        return max < min ? min : std::clamp(v, min, max);
    }
    // Inclusive of max: scale a 24-bit integer over [0, 2^24].
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    // A float holds every integer up to 2^24 exactly, so the largest draw gives a t of exactly 1.
    float t = static_cast<float>(d(s.gen)) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

float Random::value() { return range(0.0f, 1.0f); }

glm::vec2 Random::insideUnitCircle() {
    // Points of the square outside the circle are drawn again, which keeps the spread even; about
    // 79% (pi/4) pass at once.
    for (;;) {
        glm::vec2 p(unit() * 2 - 1, unit() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        glm::vec3 p(unit() * 2 - 1, unit() * 2 - 1, unit() * 2 - 1);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    for (;;) {
        glm::vec3 p = insideUnitSphere();
        float len = glm::length(p);
        // A very short vector gives a poor direction, and a zero one would divide by zero, so both
        // are redrawn.
        if (len > 1e-4f) return p / len;
    }
}

// Scripted values stay queued and are still returned first after a reseed.
void Random::seed(std::uint64_t s) { state().gen.seed(s); }

void Random::seedFromOs() {
    std::uint64_t s;
    cryptoBytes(&s, sizeof s);
    state().gen.seed(s);
}

void Random::scriptInts(std::initializer_list<int> values) { state().ints.insert(state().ints.end(), values); }
void Random::scriptFloats(std::initializer_list<float> values) { state().floats.insert(state().floats.end(), values); }
void Random::clearScript() {
    state().ints.clear();
    state().floats.clear();
}

// A fresh process: a new seed from the OS and nothing scripted.
ZK_PROCESS_STATE(Random) { state() = State(); }

}  // namespace engine
