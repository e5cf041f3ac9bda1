#include "engine/particles/ParticleConfig.h"

#include <algorithm>

#include "engine/anim/PlistReader.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace eng {
namespace {

Color4F readColor(const Dictionary* d, const std::string& prefix, float fallback) {
    return {d->floatForKey(prefix + "Red", fallback), d->floatForKey(prefix + "Green", fallback),
            d->floatForKey(prefix + "Blue", fallback), d->floatForKey(prefix + "Alpha", fallback)};
}

}  // namespace

ParticleConfig ParticleConfig::fromDictionary(const Dictionary* d, const std::string& plistPath) {
    ParticleConfig c;
    if (!d) return c;
    // A huge count from a broken file would allocate without bound; no effect needs more.
    c.maxParticles = std::clamp(d->intForKey("maxParticles"), 0, 10000);
    c.duration = d->floatForKey("duration", -1.f);
    c.life = std::max(0.f, d->floatForKey("particleLifespan"));
    c.lifeVar = d->floatForKey("particleLifespanVariance");
    c.angle = d->floatForKey("angle");
    c.angleVar = d->floatForKey("angleVariance");
    c.speed = d->floatForKey("speed");
    c.speedVar = d->floatForKey("speedVariance");
    c.gravity = Vec2(d->floatForKey("gravityx"), d->floatForKey("gravityy"));
    c.radialAccel = d->floatForKey("radialAcceleration");
    c.radialAccelVar = d->floatForKey("radialAccelVariance");
    c.tangentialAccel = d->floatForKey("tangentialAcceleration");
    c.tangentialAccelVar = d->floatForKey("tangentialAccelVariance");
    c.posVar = Vec2(d->floatForKey("sourcePositionVariancex"), d->floatForKey("sourcePositionVariancey"));
    c.startColor = readColor(d, "startColor", 1.f);
    c.startColorVar = readColor(d, "startColorVariance", 0.f);
    c.endColor = readColor(d, "finishColor", 1.f);
    c.endColorVar = readColor(d, "finishColorVariance", 0.f);
    c.startSize = d->floatForKey("startParticleSize");
    c.startSizeVar = d->floatForKey("startParticleSizeVariance");
    c.endSize = d->floatForKey("finishParticleSize", -1.f);
    c.endSizeVar = d->floatForKey("finishParticleSizeVariance");
    c.startSpin = d->floatForKey("rotationStart");
    c.startSpinVar = d->floatForKey("rotationStartVariance");
    c.endSpin = d->floatForKey("rotationEnd");
    c.endSpinVar = d->floatForKey("rotationEndVariance");
    c.additive = d->intForKey("blendFuncDestination", 771) == 1;
    if (d->intForKey("emitterType") != 0)
        log("particles %s: only the gravity emitter is supported", plistPath.c_str());
    std::string tex = d->stringForKey("textureFileName");
    if (tex.empty()) {
        log("particles %s: no textureFileName", plistPath.c_str());
    } else {
        auto slash = plistPath.find_last_of('/');
        c.texturePath = (slash == std::string::npos ? std::string() : plistPath.substr(0, slash + 1)) + tex;
    }
    return c;
}

ParticleConfig ParticleConfig::fromFile(const std::string& plistPath, bool* ok) {
    Dictionary* d = PlistReader::readFile(plistPath);
    if (ok) *ok = d != nullptr;
    return fromDictionary(d, plistPath);
}

}  // namespace eng
