/*
 * Builds an animation by setting the delay per frame first and then adding frames in list order,
 * from image files or from the sprite-frame cache.
 */
#include "game/ui/FrameAnimation.h"

#include "engine/anim/Animation.h"
#include "engine/base/Value.h"

namespace {

eng::Animation* withDelay(float delay) {
    eng::Animation* a = eng::Animation::create();
    a->setDelayPerUnit(delay);
    return a;
}

}  // namespace

eng::Animation* FrameAnimation::createWithFileArray(const eng::Array* files, float delay) {
    eng::Animation* a = withDelay(delay);
    // A null list still yields an animation, just one without frames.
    if (!files) return a;
    for (std::size_t i = 0; i < files->count(); ++i) a->addSpriteFrameWithFileName(files->stringAt(i));
    return a;
}

eng::Animation* FrameAnimation::createWithFile(const std::string& prefix, int count, float delay) {
    eng::Animation* a = withDelay(delay);
    // Numbering starts at 0: prefix "walk" with count 3 loads walk0.png, walk1.png and walk2.png.
    for (int i = 0; i < count; ++i) a->addSpriteFrameWithFileName(prefix + std::to_string(i) + ".png");
    return a;
}

eng::Animation* FrameAnimation::createWithFrameArray(const eng::Array* frameNames, float delay) {
    eng::Animation* a = withDelay(delay);
    if (!frameNames) return a;
    for (std::size_t i = 0; i < frameNames->count(); ++i) a->addSpriteFrameWithName(frameNames->stringAt(i));
    return a;
}
