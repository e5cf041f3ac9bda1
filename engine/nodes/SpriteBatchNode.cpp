/*
 * Builds a batch around one texture, holding a reference to it from creation until destruction,
 * and lets a child through to Node only when its texture is that same object.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned) {
    if (!texture) return nullptr;
    auto* b = new SpriteBatchNode();
    texture->retain();
    b->texture_ = texture;
    b->autorelease();
    return b;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* s = dynamic_cast<Sprite*>(child);
    // The cast also yields null for a null child, so that is refused here before Node sees it.
    if (!s || s->getTexture() != texture_) {
        log("error : a sprite batch takes only sprites of its texture");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

}  // namespace eng
