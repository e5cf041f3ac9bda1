#include "tests/map/MapFixture.h"

#include "engine/ui/TableView.h"
#include "game/map/GameFrontLayer.h"
#include "game/map/GameLevelBar.h"
#include "game/map/StartLayer.h"

namespace {

class WorldMapTest : public MapFixture {
protected:
    GameFrontLayer* open() {
        checkedInToday();
        auto* map = GameFrontLayer::create();
        scene_->addChild(map);
        frames(2);
        return map;
    }
};

TEST_F(WorldMapTest, FreshStartCentresLevelOneAndItsButtonOpensTheStartDialog) {
    GameFrontLayer* map = open();
    EXPECT_EQ(map->frontierLevel(), 1);
    EXPECT_EQ(map->frontierCell(), 0);
    EXPECT_EQ(map->cells().size(), 7u);
    // Level 1 stands 100 points above the foot of cell 0: the column rests on its lower bound.
    EXPECT_FLOAT_EQ(map->tableView()->getContentOffset().y, 0.f);
    ASSERT_TRUE(press("GameLevelBar", 1));
    frames(1);
    EXPECT_NE(map->getChildByTag(GameFrontLayer::kTagStartLayer), nullptr);
}

}  // namespace
