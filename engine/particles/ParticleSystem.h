#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture2D;  // defined in engine/render/Texture2D.h

// A particle effect node: the emitter of a particle-designer property list, advanced in the
// node's update and drawn as one batch of textured quads. Particles are emitted where the
// node stands and then move on their own, so moving the node does not drag live particles.
class ParticleSystem : public Node {
public:
    // Null (and a log line) when the file cannot be read. A missing texture is logged; such a
    // system still runs and finishes but draws nothing.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    bool initWithConfig(const ParticleConfig& config);
    ~ParticleSystem() override;

    // Once it stopped emitting and the last particle died, remove the node from its parent.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void stopSystem() { emitter_.stopSystem(); }
    void resetSystem() { emitter_.resetSystem(); }
    bool isActive() const { return emitter_.isActive(); }
    bool isFinished() const { return emitter_.isFinished(); }
    std::size_t getParticleCount() const { return emitter_.particles().size(); }
    const ParticleEmitter& emitter() const { return emitter_; }

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_.reset(texture); }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

protected:
    ParticleSystem();

private:
    ParticleEmitter emitter_;
    RefPtr<Texture2D> texture_;
    bool autoRemove_ = false;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
