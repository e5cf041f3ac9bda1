/*
 * Turns a parsed property list into a ParticleConfig. fromFile parses the file and hands the
 * result to fromPlist, which reads the keys one by one, supplies defaults and logs an unsupported
 * emitter type or a missing texture name without rejecting the file.
 */
#include "engine/particles/ParticleConfig.h"

#include <algorithm>

#include "engine/storage/PlistReader.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

// The prefix is joined with each channel name, so "startColor" reads startColorRed to
// startColorAlpha. One fallback covers all four channels: 1 for colours, 0 for variances.
Color4F readColor(const PlistValue& d, const std::string& prefix, float fallback) {
    return {d.num(prefix + "Red", fallback), d.num(prefix + "Green", fallback), d.num(prefix + "Blue", fallback),
            d.num(prefix + "Alpha", fallback)};
}

}  // namespace

ParticleConfig ParticleConfig::fromPlist(const PlistValue& d, const std::string& plistPath) {
    ParticleConfig c;
    // A huge count from a broken file would allocate without bound; no effect needs more.
    c.maxParticles = std::clamp(d.integer("maxParticles"), 0, 10000);
    c.duration = d.num("duration", -1.f);
    // emissionRate divides by life, so negative values are raised to 0, which it treats as no
    // emission.
    c.life = std::max(0.f, d.num("particleLifespan"));
    c.lifeVar = d.num("particleLifespanVariance");
    c.angle = d.num("angle");
    c.angleVar = d.num("angleVariance");
    c.speed = d.num("speed");
    c.speedVar = d.num("speedVariance");
    c.gravity = Vec2(d.num("gravityx"), d.num("gravityy"));
    c.radialAccel = d.num("radialAcceleration");
    c.radialAccelVar = d.num("radialAccelVariance");
    c.tangentialAccel = d.num("tangentialAcceleration");
    c.tangentialAccelVar = d.num("tangentialAccelVariance");
    c.posVar = Vec2(d.num("sourcePositionVariancex"), d.num("sourcePositionVariancey"));
    c.startColor = readColor(d, "startColor", 1.f);
    c.startColorVar = readColor(d, "startColorVariance", 0.f);
    c.endColor = readColor(d, "finishColor", 1.f);
    c.endColorVar = readColor(d, "finishColorVariance", 0.f);
    c.startSize = d.num("startParticleSize");
    c.startSizeVar = d.num("startParticleSizeVariance");
    c.endSize = d.num("finishParticleSize", -1.f);
    c.endSizeVar = d.num("finishParticleSizeVariance");
    c.startSpin = d.num("rotationStart");
    c.startSpinVar = d.num("rotationStartVariance");
    c.endSpin = d.num("rotationEnd");
    c.endSpinVar = d.num("rotationEndVariance");
    // Blending is additive for the value 1 alone; a missing key reads as 771 and keeps it off.
    c.additive = d.integer("blendFuncDestination", 771) == 1;
    if (d.integer("emitterType") != 0)
        log("particles %s: only the gravity emitter is supported", plistPath.c_str());
    std::string tex = d.str("textureFileName");
    if (tex.empty()) {
        log("particles %s: no textureFileName", plistPath.c_str());
    } else {
        auto slash = plistPath.find_last_of('/');
        // The slash stays with the folder: "fx/burst.plist" and "dot.png" give "fx/dot.png", while
        // a bare "burst.plist" gives "dot.png".
        c.texturePath = (slash == std::string::npos ? std::string() : plistPath.substr(0, slash + 1)) + tex;
    }
    return c;
}

ParticleConfig ParticleConfig::fromFile(const std::string& plistPath, bool* ok) {
    std::optional<PlistValue> d = PlistReader::parseFile(plistPath);
    if (ok) *ok = d.has_value();
    // On failure the default config has maxParticles 0 and life 0, so its emission rate is 0.
    return d ? fromPlist(*d, plistPath) : ParticleConfig{};
}

}  // namespace eng
