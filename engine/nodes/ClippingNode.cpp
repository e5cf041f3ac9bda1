/*
 * Draws a subtree through a mask made by a separate stencil node. The stencil is retained but is
 * not in the child list, so each lifecycle call is forwarded to it by hand, and visit() draws it
 * between beginClip and beginClipContent, ahead of the content.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace eng {

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* c = create();
    if (c) c->setStencil(stencil);
    return c;
}

ClippingNode::~ClippingNode() {
    if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
    if (stencil) stencil->retain();
    if (stencil_) {
        // A running stencil must leave the stage before its reference is given up, as the release
        // may destroy it.
        if (isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    // Set this late, the stencil has missed this node's own enter calls, so it gets both here.
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!stencil_ || !renderer) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    AffineTransform world = parentToWorld * nodeToParentTransform();
    renderer->beginClip(inverted_, alphaThreshold_);
    stencil_->visit(renderer, world);
    renderer->beginClipContent();
    const auto& kids = getChildren();
    std::size_t i = 0;
    // Needs the children in ascending z order: with -1, 0, 2 the first is drawn beneath this
    // node's own draw() and the other two above it.
    for (; i < kids.size() && kids[i]->getZOrder() < 0; ++i) kids[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world);
    renderer->endClip();
}

}  // namespace eng
