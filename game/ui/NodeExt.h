#pragma once

namespace eng {
class Array;
}

class NodeExt {
public:
    // Shuffles in place on the game's random generator: repeatedly moves the element at
    // (random % remaining) to a temporary list, then puts the list back in that order.
    // Returns the element count; a null array counts 0.
    static int randomArray(eng::Array* array);
};
