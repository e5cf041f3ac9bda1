#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

// Keeps what a screen placed from an edge of the visible area (a top bar, a corner button, a
// row along the bottom) at its distance from that edge when the visible area changes, e.g. on a
// live window resize. The visible area stays centred on the design area, so what was placed
// from the centre needs no help. The nodes are children of nodes at the design origin.
class EdgeFollower {
public:
    enum Edge : int { kLeft = 1, kRight = 2, kBottom = 4, kTop = 8 };

    EdgeFollower();  // takes the visible area as it is now

    // `edges`: the edges the node keeps its distance to, one horizontal and one vertical at most.
    void add(eng::Node* node, int edges);
    // Moves every node by how far its edges moved since the last call (or since construction).
    void follow();

private:
    struct Pinned {
        eng::RefPtr<eng::Node> node;  // kept while pinned; a node the screen dropped moves unseen
        int edges;
    };
    static eng::Rect visibleArea();
    eng::Rect last_;
    std::vector<Pinned> pinned_;
};
