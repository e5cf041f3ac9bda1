#pragma once

#include <cstdint>
#include <vector>

#include "engine/particles/ParticleConfig.h"

namespace eng {

struct Particle {
    Vec2 pos;       // from the emitter's position at birth
    Vec2 origin;    // the emitter's position (in its parent) at birth
    Vec2 velocity;
    float radialAccel = 0.f, tangentialAccel = 0.f;
    Color4F color, deltaColor;
    float size = 0.f, deltaSize = 0.f;
    float rotation = 0.f, deltaRotation = 0.f;
    float timeToLive = 0.f;
};

// The particle simulation of a gravity emitter, without drawing: emission at
// maxParticles / lifespan per second for `duration` seconds, then the last particles die out.
// Variances draw from the emitter's own 48-bit generator so the game's sequence is untouched.
class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleConfig config, uint64_t seed = 0);

    // Advances dt seconds; `emitterPos` is where the emitter stands in its parent now.
    void update(float dt, Vec2 emitterPos);
    void stopSystem();   // no more emission; live particles finish their lives
    void resetSystem();  // emit again from the start, dropping live particles

    bool isActive() const { return active_; }
    bool isFinished() const { return !active_ && particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return config_; }

private:
    float rand11();  // uniform in [-1, 1)
    void emit(Vec2 emitterPos);

    ParticleConfig config_;
    std::vector<Particle> particles_;
    uint64_t rng_;
    float emitCounter_ = 0.f;
    float elapsed_ = 0.f;
    bool active_ = true;
};

}  // namespace eng
