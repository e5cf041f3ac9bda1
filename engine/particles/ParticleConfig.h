#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace eng {

struct PlistValue;

// Emitter settings of a particle-designer property list, gravity emitter only. The keys read
// and their defaults are listed in docs/plist-formats.md; everything else is ignored.
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1.f;  // seconds of emission; negative: for ever
    float life = 0.f, lifeVar = 0.f;
    float angle = 0.f, angleVar = 0.f;  // degrees counter-clockwise from +x
    float speed = 0.f, speedVar = 0.f;
    Vec2 gravity;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    Vec2 posVar;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = -1.f, endSizeVar = 0.f;  // negative: keep the start size
    float startSpin = 0.f, startSpinVar = 0.f, endSpin = 0.f, endSpinVar = 0.f;
    bool additive = false;
    std::string texturePath;  // resolved against the plist's folder

    // Particles per second.
    float emissionRate() const { return life > 0.f ? maxParticles / life : 0.f; }

    static ParticleConfig fromPlist(const PlistValue& d, const std::string& plistPath);
    // ok is false when the file cannot be read.
    static ParticleConfig fromFile(const std::string& plistPath, bool* ok = nullptr);
};

}  // namespace eng
