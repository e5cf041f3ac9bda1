#pragma once

namespace eng {

class Node;

// Keeps a text inside the plate it is written on. Texts whose length varies (counts, prices,
// clocks, messages) shrink to the room they have instead of running over the plate's edge.
class LabelFit {
public:
    // Scales `label` uniformly to `scale`, or less when its content would then be wider than
    // maxWidth (or taller than maxHeight, when that is above 0); never above `scale`. Returns the
    // scale set. Call it again after each change of the text. A null label returns 0.
    static float shrinkToFit(Node* label, float maxWidth, float maxHeight = 0, float scale = 1.f);
};

}  // namespace eng
