#pragma once

#include "engine/scene/Node.h"

namespace eng {

// Shows its children only where its stencil node draws (or only where it does not, when
// inverted). With an alpha threshold of 1 the stencil's whole quads count; below 1 only its
// texels with alpha above the threshold. The stencil is not a child, but is placed in this
// node's space, enters and leaves the stage with it, and runs its own actions. Without a
// stencil the children show unclipped.
class ClippingNode : public Node {
public:
    ENG_CREATE_FUNC(ClippingNode)
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    Node* getStencil() const { return stencil_; }
    void setStencil(Node* stencil);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setAlphaThreshold(float t) { alphaThreshold_ = t; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool on) { inverted_ = on; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld) override;

protected:
    ClippingNode() = default;

private:
    Node* stencil_ = nullptr;  // retained
    float alphaThreshold_ = 1.f;
    bool inverted_ = false;
};

}  // namespace eng
