/*
 * Wraps an emitter in a node: update() advances it with the node's current position, and draw()
 * rebuilds one quad per live particle and sends them all in a single call. Both creation paths
 * meet in initWithConfig(), which replaces the constructor's empty emitter with a seeded one. The
 * vertex and index buffers are refilled on each draw and are members so that their memory is
 * reused.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

// Each system gets its own seed, so two sparkles side by side differ, yet a replayed run
// makes the same ones.
uint64_t g_systemsMade = 0;

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

ParticleSystem::ParticleSystem() : emitter_(ParticleConfig{}) {}

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    bool ok = false;
    ParticleConfig config = ParticleConfig::fromFile(plistFile, &ok);
    if (!ok) {
        log("particles: cannot load %s", plistFile.c_str());
        return nullptr;
    }
    return createWithConfig(config);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    auto* p = new ParticleSystem();
    if (!p->initWithConfig(config)) {
        p->release();
        return nullptr;
    }
    p->autorelease();
    return p;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    // The counter is raised first, so the first system gets seed 1; a repeated init also takes a
    // new seed and drops the live particles.
    emitter_ = ParticleEmitter(config, ++g_systemsMade);
    if (!config.texturePath.empty()) {
        texture_.reset(TextureCache::getInstance()->addImage(config.texturePath));
        if (!texture_) log("particles: no texture %s", config.texturePath.c_str());
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

void ParticleSystem::update(float dt) {
    emitter_.update(dt, getPosition());
    if (autoRemove_ && emitter_.isFinished() && getParent()) {
        // The parent may hold the last reference; without this one the node could be destroyed
        // inside its own update().
        RefPtr<ParticleSystem> keep(this);
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const std::vector<Particle>& ps = emitter_.particles();
    if (!renderer || !texture_ || ps.empty()) return;
    // Particles born elsewhere keep their place in the parent: shift them by how far the
    // emitter moved since, in world terms.
    AffineTransform parentToWorld = nodeToWorld * nodeToParentTransform().inverse();
    // The square root of the determinant is one scale for both axes: scales of 2 and 8 give 4.
    // fabs covers mirrored nodes, whose determinant is negative.
    float worldScale = std::sqrt(std::fabs(nodeToWorld.a * nodeToWorld.d - nodeToWorld.b * nodeToWorld.c));
    Vec2 anchor = getAnchorPointInPoints();
    float opacity = getDisplayedOpacity() / 255.f;
    const Color3B& tint = getDisplayedColor();
    Vec2 here = getPosition();

    vertices_.clear();
    indices_.clear();
    vertices_.reserve(ps.size() * 4);
    indices_.reserve(ps.size() * 6);
    for (const Particle& p : ps) {
        // If the node went from x 100 to 130, a particle born before that gets a shift of -30 and
        // stays where it was. As a difference of positions, the shift takes no translation from
        // the transform below.
        Vec2 shift = p.origin - here;
        Vec2 shiftWorld(parentToWorld.a * shift.x + parentToWorld.c * shift.y,
                        parentToWorld.b * shift.x + parentToWorld.d * shift.y);
        Vec2 c = nodeToWorld.apply(p.pos + anchor) + shiftWorld;
        float h = p.size * worldScale / 2.f;
        float rad = -p.rotation * 3.14159265f / 180.f;  // clockwise degrees
        // Already scaled by half the side, so the corners below are plain sums of these two.
        float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
        Color4B col{channel(p.color.r * tint.r / 255.f), channel(p.color.g * tint.g / 255.f),
                    channel(p.color.b * tint.b / 255.f), channel(p.color.a * opacity)};
        int base = static_cast<int>(vertices_.size());
        // bottom-left, bottom-right, top-left, top-right; uv (0, 0) is the texture's top-left
        vertices_.push_back({c + Vec2(-cs + sn, -sn - cs), col, Vec2(0, 1)});
        vertices_.push_back({c + Vec2(cs + sn, sn - cs), col, Vec2(1, 1)});
        vertices_.push_back({c + Vec2(-cs - sn, -sn + cs), col, Vec2(0, 0)});
        vertices_.push_back({c + Vec2(cs - sn, sn + cs), col, Vec2(1, 0)});
        // Two triangles sharing the edge between corners 1 and 2; the second particle has base 4
        // and gets 4, 5, 6, 6, 5, 7.
        for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
    }
    renderer->drawTriangles(texture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                            indices_.data(), static_cast<int>(indices_.size()),
                            emitter_.config().additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace eng
