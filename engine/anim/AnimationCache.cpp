/*
 * Keeps one process-wide map from names to animations, holding a reference to each until its entry
 * is replaced or removed.
 */
#include "engine/anim/AnimationCache.h"

#include "engine/base/Log.h"

namespace eng {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache cache;
    return &cache;
}

// An existing name is overwritten and the map lets go of the old animation; null leaves the entry
// as it was.
void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto f = animations_.find(name);
    if (f == animations_.end()) {
        log("animation cache: no animation %s", name.c_str());
        return nullptr;
    }
    return f->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) { animations_.erase(name); }

void AnimationCache::removeAll() { animations_.clear(); }

}  // namespace eng
