#pragma once

#include <string>

namespace eng {
class Array;
class Sprite;
}

class NodeExt {
public:
    // Shuffles in place on the game's random generator: repeatedly moves the element at
    // (random % remaining) to a temporary list, then puts the list back in that order.
    // Returns the element count; a null array counts 0.
    static int randomArray(eng::Array* array);
    // A sprite of the picture file, or an empty one (with a log line) when the file is missing, so
    // a lost asset leaves a gap on screen rather than a crash.
    static eng::Sprite* spriteOrEmpty(const std::string& file);
};
