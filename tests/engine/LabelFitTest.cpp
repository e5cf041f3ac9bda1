#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/ui/LabelFit.h"

using namespace eng;

TEST(LabelFit, ShrinksToTheRoomAndNeverGrows) {
    struct Case {
        float w, h, maxW, maxH, scale, want;
    } cases[] = {
        {100, 30, 50, 0, 1, 0.5f},      // too wide: halved
        {40, 30, 50, 0, 1, 1},          // fits: left at full size
        {40, 30, 50, 0, 0.8f, 0.8f},    // fits at the asked scale: kept there ("99+" at 0.8)
        {100, 30, 50, 0, 0.8f, 0.5f},   // too wide even at the asked scale
        {100, 40, 200, 20, 1, 0.5f},    // too tall: the height decides
        {100, 40, 25, 20, 1, 0.25f},    // both too big: the tighter one decides
        {0, 0, 50, 20, 1, 1},           // an empty text keeps its scale
        {100, 30, 0, 0, 0.9f, 0.9f},    // no limit given
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(Size(c.w, c.h));
        EXPECT_FLOAT_EQ(LabelFit::shrinkToFit(n, c.maxW, c.maxH, c.scale), c.want) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(n->getScaleX(), c.want);
        EXPECT_FLOAT_EQ(n->getScaleY(), c.want);
    }
    // Refitting after the text grew and shrank again follows the text both ways.
    Node* n = Node::create();
    n->setContentSize(Size(120, 30));
    LabelFit::shrinkToFit(n, 60);
    n->setContentSize(Size(30, 30));
    EXPECT_FLOAT_EQ(LabelFit::shrinkToFit(n, 60), 1);
    EXPECT_FLOAT_EQ(LabelFit::shrinkToFit(nullptr, 60), 0);
    AutoreleasePool::instance().drain();
}
