/*
 * Simulates one emitter's particles on the CPU. While enabled it is registered with the world's
 * RenderSystem, whose afterFrameHooks() drives update(): live particles age, move and expire
 * first, then the emission rate is turned into whole particles passed to emit(). play() and stop()
 * only switch that rate-driven emission, so a direct emit() works in either state.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ZK_REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::bind(ClassBinder<ParticleSystem>& b) {
    b.field("duration", &ParticleSystem::duration);
    b.field("loop", &ParticleSystem::loop);
    b.field("startLifetime", &ParticleSystem::startLifetime);
    b.field("startSpeed", &ParticleSystem::startSpeed);
    b.field("startSize", &ParticleSystem::startSize);
    b.field("startColor", &ParticleSystem::startColor);
    b.field("gravityModifier", &ParticleSystem::gravityModifier);
    b.field("emissionRate", &ParticleSystem::emissionRate);
    b.field("emission", &ParticleSystem::emissionEnabled);
    b.field("maxParticles", &ParticleSystem::maxParticles);
    b.field("coneAngle", &ParticleSystem::coneAngle, {0, 90});
    b.field("playOnCreate", &ParticleSystem::playOnCreate);
}

void ParticleSystem::onEnable() {
    world().system<RenderSystem>().particleSystems().add(*this);
    // Only if nothing has played or stopped it yet: a sibling's creation
    // hook may have stopped it before this one ran.
    if (!autoPlayed_ && playOnCreate) play();
    // Set even when playOnCreate is off, so a later re-enable does not start the emitter by
    // itself.
    autoPlayed_ = true;
}

void ParticleSystem::onDisable() {
    if (RenderSystem* sys = world().findSystem<RenderSystem>()) sys->particleSystems().remove(*this);
}

void ParticleSystem::play() {
    autoPlayed_ = true;
    particles_.reserve(capacity());
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::stop() {
    autoPlayed_ = true;
    playing_ = false;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    if (count <= 0 || !(startLifetime > 0)) return;
    particles_.reserve(capacity());
    Vec3 at = transform().position();
    // The comparison avoids unsigned wrap-around when maxParticles was lowered below the live
    // count: capacity 10 with 12 live gives room 0.
    std::size_t room = capacity() > particles_.size() ? capacity() - particles_.size() : 0;
    std::size_t n = std::min(room, static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < n; ++i)
        particles_.push_back({at, startDirection() * startSpeed, startSize, startLifetime, startLifetime, startColor});
}

Vec3 ParticleSystem::startDirection() {
    const Vec3 forward = transform().forward();
    if (!(coneAngle > 0)) return forward;
    auto unit = [this] {  // xorshift32, as a float in [0, 1)
        spread_ ^= spread_ << 13;
        spread_ ^= spread_ >> 17;
        spread_ ^= spread_ << 5;
        // Keeping the top 24 bits lets a float hold the value exactly, so the result stays below
        // 1.
        return static_cast<float>(spread_ >> 8) * (1.0f / 16777216.0f);
    };
    // Uniform over the cone's cap: cos of the angle off the axis uniform in [cos(cone), 1].
    const float cosCone = std::cos(glm::radians(std::min(coneAngle, 90.0f)));
    // With a 60 degree cone cosCone is 0.5; a draw of 0.5 gives c = 0.75 and s about 0.66.
    const float c = 1 - unit() * (1 - cosCone);
    const float s = std::sqrt(std::max(0.0f, 1 - c * c));
    const float around = unit() * 6.2831853f;
    return forward * c + (transform().right() * std::cos(around) + transform().up() * std::sin(around)) * s;
}

int ParticleSystem::getParticles(std::span<Particle> out) const {
    std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::setParticles(std::span<const Particle> in) {
    particles_.clear();
    for (const Particle& p : in) {
        if (particles_.size() >= capacity()) break;
        if (p.lifetime > 0) particles_.push_back(p);
    }
}

void ParticleSystem::update(float dt) {
    if (!(dt > 0)) return;
    Vec3 fall = kGravity * gravityModifier * dt;
    for (Particle& p : particles_) {
        p.lifetime -= dt;
        // Velocity changes before position, so this step's fall already counts: from rest with
        // gravityModifier 1 and dt 0.1, the particle moves down 0.0981 m.
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.lifetime <= 0; });

    if (!playing_) return;
    cycleTime_ += dt;
    if (emissionEnabled && emissionRate > 0) {
        // At rate 10 and dt 0.25, 2.5 are owed: 2 are emitted and 0.5 carries over, so the next
        // step emits 3.
        emitDebt_ += emissionRate * dt;
        float whole = std::floor(emitDebt_);
        emitDebt_ -= whole;
        emit(static_cast<int>(std::min(whole, static_cast<float>(maxParticles))));
    }
    // Overshoot carries into the next cycle: 5.2 s with duration 5 resumes at 0.2. A duration of 0
    // or less ends after one step, even when looping.
    if (cycleTime_ >= duration) {
        if (loop && duration > 0) cycleTime_ = std::fmod(cycleTime_, duration);
        else playing_ = false;
    }
}

}  // namespace engine
