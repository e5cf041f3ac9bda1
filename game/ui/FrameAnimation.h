#pragma once

#include <string>

namespace eng {
class Animation;
class Array;
}  // namespace eng

// Frame animations from numbered or listed images; every frame lasts `delay` seconds. Frames that
// cannot be loaded are left out (with a log line), so a missing picture shortens the animation
// instead of breaking it.
class FrameAnimation {
public:
    // Each file (an eng::String in the array) becomes one frame covering its whole texture.
    static eng::Animation* createWithFileArray(const eng::Array* files, float delay);
    // prefix + "0.png" ... prefix + (count - 1) + ".png".
    static eng::Animation* createWithFile(const std::string& prefix, int count, float delay);
    // Frames by name from the sprite-frame cache.
    static eng::Animation* createWithFrameArray(const eng::Array* frameNames, float delay);
};
