/*
 * Collects sprite frames from ready objects, image files or the frame cache, and puts them on a
 * sprite by index. A player captures the sprite's frame before the first showFrame and hands it
 * back to restoreFrame at the end. Targets that are not sprites are ignored throughout.
 */
#include "engine/anim/Animation.h"

#include "engine/frames/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace eng {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // Null frames are dropped, so frameCount can be smaller than the list given to
    // createWithSpriteFrames.
    if (frame) frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture2D* t = TextureCache::getInstance()->addImage(file);
    if (!t) {
        log("animation: cannot load %s", file.c_str());
        return false;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(t, Rect(Vec2(), t->getContentSize())));
    return true;
}

bool Animation::addSpriteFrameWithName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!f) return false;
    addSpriteFrame(f);
    return true;
}

void Animation::showFrame(Node* target, std::size_t index) {
    auto* sprite = dynamic_cast<Sprite*>(target);
    // An index past the end leaves the sprite as it is, which also covers an animation without
    // frames.
    if (sprite && index < frames_.size()) sprite->setDisplayFrame(frames_[index].get());
}

RefPtr<Ref> Animation::captureFrame(Node* target) {
    auto* sprite = dynamic_cast<Sprite*>(target);
    // Without a texture there is no frame to remember; the empty result makes restoreFrame do
    // nothing, because its cast of null gives null.
    if (!sprite || !sprite->getTexture()) return {};
    return RefPtr<Ref>(sprite->displayFrame());
}

void Animation::restoreFrame(Node* target, Ref* captured) {
    auto* sprite = dynamic_cast<Sprite*>(target);
    auto* frame = dynamic_cast<SpriteFrame*>(captured);
    if (sprite && frame) sprite->setDisplayFrame(frame);
}

}  // namespace eng
