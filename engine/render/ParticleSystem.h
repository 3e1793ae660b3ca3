#pragma once
// A particle emitter, simulated headless so the game can read and move its
// particles. Particles live in world space: they start at the emitter's
// position moving at startSpeed along its forward axis, or in a random
// direction within coneAngle of it (the same sequence on every run, drawn
// from the emitter's own generator, not the game's), fall by gravity ×
// gravityModifier and die when their lifetime runs out. Stepped by the game
// delta after the frame hooks (RenderSystem).
//
// Limits: at most maxParticles live at once (set before the first play; more
// emitted particles are dropped). Storage is reserved at play, so the step
// does not allocate.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vec3 position{0, 0, 0};  // world, metres
    Vec3 velocity{0, 0, 0};  // metres per second
    float size = 1;          // metres
    float lifetime = 0;      // seconds left; 0 or less = dead
    float startLifetime = 0;
    Color color = Color::white();
};

class ParticleSystem : public Component {
    ZK_COMPONENT(ParticleSystem, Component)
public:
    static constexpr Vec3 kGravity{0, -9.81f, 0};

    // Data fields.
    float duration = 5;                 // "duration": seconds one cycle emits
    bool loop = true;                   // "loop": emit cycle after cycle
    float startLifetime = 5;            // "startLifetime", seconds
    float startSpeed = 5;               // "startSpeed", metres per second
    float startSize = 1;                // "startSize", metres
    Color startColor = Color::white();  // "startColor"
    float gravityModifier = 0;          // "gravityModifier"
    float emissionRate = 10;            // "emissionRate": particles per second while emitting
    bool emissionEnabled = true;        // "emission": the rate applies only while on
    int maxParticles = 1000;            // "maxParticles"
    float coneAngle = 0;                // "coneAngle": degrees off the forward axis a particle may leave at (0 to 90)
    bool playOnCreate = true;           // "playOnCreate": play when first enabled

    static void bind(ClassBinder<ParticleSystem>& b);

    void play();           // starts a cycle (also after stop)
    void stop();           // no new particles; the live ones run out
    void clear();          // removes every live particle
    void emit(int count);  // now, whether playing or not
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emissionEnabled; }
    // Playing or still holding live particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Copies up to out.size() live particles; returns how many.
    int getParticles(std::span<Particle> out) const;
    // Replaces the live particles (up to maxParticles; dead ones are dropped).
    void setParticles(std::span<const Particle> in);
    std::span<const Particle> particles() const { return particles_; }

    // Steps the simulation by dt game seconds. Called by RenderSystem.
    void update(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    std::size_t capacity() const { return static_cast<std::size_t>(maxParticles > 0 ? maxParticles : 0); }

    Vec3 startDirection();

    std::vector<Particle> particles_;
    std::uint32_t spread_ = 0x9e3779b9u;  // xorshift state for the cone's directions
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
    bool playing_ = false;
    bool autoPlayed_ = false;
};

}  // namespace engine
