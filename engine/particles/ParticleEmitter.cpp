/*
 * Simulates particles in a plain vector: each update first emits what the elapsed time allows,
 * then ages every particle, the new ones included, and moves or removes it. emit() rolls a
 * particle's start values and the per-second changes that lead to its end values, so the end
 * values need not be stored. All rolls come from one generator state, so the same seed, config and
 * sequence of calls give the same effect.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr uint64_t kMul = 0x5DEECE66DULL, kAdd = 0xBULL, kMask = (1ULL << 48) - 1;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

}  // namespace

// Only the low 32 bits of the seed survive the shift and the mask, so seeds that differ only above
// them give the same sequence.
ParticleEmitter::ParticleEmitter(ParticleConfig config, uint64_t seed)
    : config_(std::move(config)), rng_(((seed << 16) | 0x330E) & kMask) {
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

float ParticleEmitter::rand11() {
    rng_ = (kMul * rng_ + kAdd) & kMask;
    return static_cast<float>(static_cast<double>(rng_) / static_cast<double>(1ULL << 48) * 2.0 - 1.0);
}

void ParticleEmitter::emit(Vec2 emitterPos) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * rand11());
    p.pos = Vec2(c.posVar.x * rand11(), c.posVar.y * rand11());
    p.origin = emitterPos;
    float a = (c.angle + c.angleVar * rand11()) * 3.14159265f / 180.f;
    float s = c.speed + c.speedVar * rand11();
    p.velocity = Vec2(std::cos(a) * s, std::sin(a) * s);
    p.radialAccel = c.radialAccel + c.radialAccelVar * rand11();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rand11();

    Color4F start{clamp01(c.startColor.r + c.startColorVar.r * rand11()),
                  clamp01(c.startColor.g + c.startColorVar.g * rand11()),
                  clamp01(c.startColor.b + c.startColorVar.b * rand11()),
                  clamp01(c.startColor.a + c.startColorVar.a * rand11())};
    Color4F end{clamp01(c.endColor.r + c.endColorVar.r * rand11()),
                clamp01(c.endColor.g + c.endColorVar.g * rand11()),
                clamp01(c.endColor.b + c.endColorVar.b * rand11()),
                clamp01(c.endColor.a + c.endColorVar.a * rand11())};
    // A particle born with no life is removed in this same update; the 1 only keeps the divisions
    // below finite.
    float life = p.timeToLive > 0.f ? p.timeToLive : 1.f;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.f, c.startSize + c.startSizeVar * rand11());
    if (c.endSize >= 0.f) {
        float endSize = std::max(0.f, c.endSize + c.endSizeVar * rand11());
        p.deltaSize = (endSize - p.size) / life;
    }
    p.rotation = c.startSpin + c.startSpinVar * rand11();
    float endSpin = c.endSpin + c.endSpinVar * rand11();
    p.deltaRotation = (endSpin - p.rotation) / life;
    particles_.push_back(p);
}

void ParticleEmitter::update(float dt, Vec2 emitterPos) {
    if (dt < 0.f) dt = 0.f;
    if (active_) {
        float rate = config_.emissionRate();
        if (rate > 0.f) {
            // With 100 particles and a life of 2 the rate is 50 and the interval 0.02: a step of
            // 0.05 emits 2 and carries about 0.01 over.
            float interval = 1.f / rate;
            emitCounter_ += dt;
            // Emit what the elapsed time allows, but never more than the pool holds.
            while (static_cast<int>(particles_.size()) < config_.maxParticles && emitCounter_ >= interval) {
                emit(emitterPos);
                emitCounter_ -= interval;
            }
            // Time spent with a full pool is dropped, or the particles it saved up would burst out
            // once places came free.
            if (static_cast<int>(particles_.size()) >= config_.maxParticles) emitCounter_ = 0.f;
        }
        elapsed_ += dt;
        // Checked after emission, so even a duration of 0 emits for one update.
        if (config_.duration >= 0.f && elapsed_ >= config_.duration) stopSystem();
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // The last particle fills the gap, which is cheap but changes the order; i stays put
            // so that the moved one is updated too.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vec2 radial;
        float len = p.pos.length();
        if (len > 0.f) radial = p.pos / len;
        // The radial direction turned a quarter counter-clockwise. A particle exactly at its
        // origin has no direction, so only gravity acts on it.
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.velocity += accel * dt;
        p.pos += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleEmitter::stopSystem() {
    active_ = false;
    emitCounter_ = 0.f;
}

// The generator is not rewound, so a restarted effect rolls different particles.
void ParticleEmitter::resetSystem() {
    active_ = true;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    particles_.clear();
}

}  // namespace eng
