#pragma once

#include <map>
#include <string>

#include "engine/anim/Animation.h"

namespace eng {

// Frame animations by name, kept for screens that build one once and play it often.
class AnimationCache {
public:
    static AnimationCache* getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // The animation, or null with a log line.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAll();
    std::size_t size() const { return animations_.size(); }

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace eng
