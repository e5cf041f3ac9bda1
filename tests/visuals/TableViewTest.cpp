#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Stage.h"
#include "engine/ui/TableView.h"

using namespace eng;

namespace {

// 100 rows of 50 points shown in a 200 x 300 window at (20, 40): content 5000 high, offsets
// from -4700 (top) to 0 (bottom).
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override { return Size(200, 50); }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++created;
        }
        cell->setTag(static_cast<int>(idx));
        return cell;
    }
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override {}
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }

    unsigned count = 100;
    int created = 0;
    int scrolls = 0;
    std::vector<unsigned> touched;
};

struct Fixture {
    Stage stage;
    Rows rows;
    TableView* table = nullptr;
    Fixture() {
        table = TableView::create(&rows, Size(200, 300));
        table->setDelegate(&rows);
        table->setPosition(Vec2(20, 40));
        stage.scene->addChild(table);
    }
    float offset() const { return table->getContentOffset().y; }
    // Rows whose cells exist, checked against where they stand.
    std::vector<unsigned> rowsInSight() const {
        std::vector<unsigned> out;
        for (TableViewCell* c : table->cellsInUse()) {
            EXPECT_EQ(c->getTag(), static_cast<int>(c->getIdx()));
            EXPECT_EQ(c->getPosition(), Vec2(0, table->rowBottom(c->getIdx())));
            out.push_back(c->getIdx());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

std::vector<unsigned> range(unsigned a, unsigned b) {
    std::vector<unsigned> v;
    for (unsigned i = a; i <= b; ++i) v.push_back(i);
    return v;
}

}  // namespace

TEST(TableView, OpensOnTheTopAndBuildsOnlyTheRowsInSight) {
    Fixture f;
    EXPECT_EQ(f.table->getContentSize(), Size(200, 5000));
    EXPECT_EQ(f.table->minContainerOffset().y, -4700.f);
    EXPECT_EQ(f.offset(), -4700.f);
    // Row 0 is at the bottom, so the top shows rows 94..99.
    EXPECT_EQ(f.rowsInSight(), range(94, 99));
    EXPECT_EQ(f.table->cellAtIndex(99)->getPosition(), Vec2(0, 4950));
    EXPECT_EQ(f.table->cellAtIndex(0), nullptr);

    f.table->setVerticalFillOrder(TableView::VerticalFillOrder::FillTopDown);
    EXPECT_EQ(f.rowsInSight(), range(0, 5));
    EXPECT_EQ(f.table->cellAtIndex(0)->getPosition(), Vec2(0, 4950));
}

TEST(TableView, ReusesCellsWhileScrollingThrough) {
    Fixture f;
    for (float y = -4700.f; y <= 0.f; y += 37.f) {
        f.table->setContentOffset(Vec2(0, y));
        unsigned low = static_cast<unsigned>(std::floor(-y / 50.f));
        unsigned high = std::min(99u, static_cast<unsigned>(std::ceil((300.f - y) / 50.f)) - 1);
        ASSERT_EQ(f.rowsInSight(), range(low, high)) << y;
    }
    f.stage.frames();
    // Never more cells than fit in the window plus a partial row at each edge.
    EXPECT_LE(f.rows.created, 7);
    EXPECT_LE(f.table->cellsInUse().size() + f.table->freeCellCount(), 7u);
    EXPECT_GT(f.rows.scrolls, 100);
}

TEST(TableView, KeepsTheOffsetTheCallerSet) {
    Fixture f;
    // Centring some row puts the offset beyond a bound; the table leaves that to its owner.
    for (float wanted : {-1234.f, 75.f, -4800.f}) {
        f.table->setContentOffset(Vec2(0, wanted));
        f.stage.frames(30);
        EXPECT_EQ(f.offset(), wanted);
        f.table->reloadData();  // same rows: the offset stays
        f.stage.frames(2);
        EXPECT_EQ(f.offset(), wanted);
    }
    f.rows.count = 10;  // other rows: the list opens on its top again
    f.table->reloadData();
    EXPECT_EQ(f.offset(), -200.f);
    EXPECT_EQ(f.rowsInSight(), range(4, 9));

    f.table->setContentOffset(Vec2(0, -100), true);
    EXPECT_EQ(f.offset(), -200.f);
    f.stage.frames(5);
    EXPECT_GT(f.offset(), -200.f);
    f.stage.frames(20);
    EXPECT_EQ(f.offset(), -100.f);
}

TEST(TableView, DragThenDeceleratesAndClampsAtTheBounds) {
    Fixture f;
    f.table->setContentOffset(Vec2(0, -3000));
    // Finger up by 200 points over 10 frames inside the window: content follows (past the
    // drag threshold) and keeps going after the lift.
    f.stage.drag(Vec2(100, 100), Vec2(100, 300), 10);
    float released = f.offset();
    EXPECT_GT(released, -3000.f + 150.f);
    f.stage.frames();
    float prev = f.offset(), step = 1e9f;
    EXPECT_GT(prev, released);
    for (int i = 0; i < 10; ++i) {
        f.stage.frames();
        EXPECT_GT(f.offset() - prev, 0.f);
        EXPECT_LT(f.offset() - prev, step);
        step = f.offset() - prev;
        prev = f.offset();
    }
    f.stage.frames(120);
    EXPECT_FALSE(f.table->isScrolling());
    float rest = f.offset();
    f.stage.frames(10);
    EXPECT_EQ(f.offset(), rest);

    // A fling towards the bottom end stops exactly at 0, the bottom bound.
    f.table->setContentOffset(Vec2(0, -150));
    f.stage.drag(Vec2(100, 60), Vec2(100, 330), 6);
    f.stage.frames(200);
    EXPECT_EQ(f.offset(), 0.f);
    EXPECT_EQ(f.rowsInSight(), range(0, 5));
    // And one towards the top end stops at the top bound.
    f.table->setContentOffset(Vec2(0, -4600));
    f.stage.drag(Vec2(100, 330), Vec2(100, 60), 6);
    f.stage.frames(200);
    EXPECT_EQ(f.offset(), -4700.f);
}

TEST(TableView, OwnerMayStopTheDecelerationLikeTheMapDoes) {
    Fixture f;
    f.table->setContentOffset(Vec2(0, -3000));
    f.stage.drag(Vec2(100, 100), Vec2(100, 300), 5);
    f.stage.frames(2);
    ASSERT_TRUE(f.table->isScrolling());
    f.table->stopAllActions();
    f.table->unscheduleAllSelectors();
    f.table->setContentOffset(Vec2(0, -2000));
    f.stage.frames(30);
    EXPECT_EQ(f.offset(), -2000.f);
    // The next drag works as before.
    f.stage.drag(Vec2(100, 300), Vec2(100, 100), 5);
    f.stage.frames(60);
    EXPECT_LT(f.offset(), -2150.f);
}

TEST(TableView, TapsReachTheCellAndDragsDoNot) {
    Fixture f;
    // At the top offset the window (bottom at y 40) shows row 94 lowest and row 99 highest.
    f.stage.tap(Vec2(100, 60));
    f.stage.tap(Vec2(100, 335));
    f.stage.tap(Vec2(10, 60));   // left of the window
    f.stage.tap(Vec2(100, 345)); // above it
    EXPECT_EQ(f.rows.touched, (std::vector<unsigned>{94, 99}));
    f.stage.drag(Vec2(100, 60), Vec2(100, 120), 5);
    f.stage.frames();
    EXPECT_EQ(f.rows.touched.size(), 2u);
    // A short wobble under the threshold is still a tap.
    f.table->setContentOffset(Vec2(0, -4700));
    f.stage.drag(Vec2(100, 60), Vec2(100, 63), 2);
    f.stage.frames();
    EXPECT_EQ(f.rows.touched.size(), 3u);
    EXPECT_EQ(f.offset(), -4700.f);
}

TEST(TableView, ClipsItsContentsToTheWindow) {
    Fixture f;
    f.table->setScale(0.5f);  // scaled about its anchor, the bottom-left corner
    f.stage.frames();
    ASSERT_EQ(f.stage.renderer.scissors.size(), 1u);
    EXPECT_EQ(f.stage.renderer.scissors[0], Rect(20, 40, 100, 150));
    f.table->setClippingToBounds(false);
    f.stage.frames();
    EXPECT_TRUE(f.stage.renderer.scissors.empty());
}

TEST(TableView, ShortListsAndEmptyOnes) {
    Fixture f;
    f.rows.count = 3;
    f.table->reloadData();
    EXPECT_EQ(f.offset(), 150.f);  // against the top of the window
    EXPECT_EQ(f.rowsInSight(), range(0, 2));
    f.stage.drag(Vec2(100, 200), Vec2(100, 100), 5);
    f.stage.frames(60);
    EXPECT_EQ(f.offset(), 150.f);  // springs back: nothing to scroll
    f.rows.count = 0;
    f.table->reloadData();
    EXPECT_TRUE(f.table->cellsInUse().empty());
    f.stage.tap(Vec2(100, 200));
    EXPECT_TRUE(f.rows.touched.empty());
}
