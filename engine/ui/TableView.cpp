/*
 * Shows a long list with cells for just the rows in sight. reloadData asks the data source for the
 * row sizes and stacks them into rowStarts_, and layoutCells compares those edges with the scroll
 * offset, recycles cells that left the window and requests the ones that entered it. It runs on
 * each offset change through offsetChanged. A cell moves between used_, which holds plain pointers
 * backed by the container's references, and freed_, which owns its cells. Touches go through the
 * scroll view first and become highlights and taps here.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Touch.h"

namespace eng {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* t = new TableView();
    if (!t->initWithViewSize(dataSource, viewSize, container)) {
        t->release();
        return nullptr;
    }
    t->autorelease();
    return t;
}

bool TableView::initWithViewSize(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    dataSource_ = dataSource;
    // The first load happens here, before a caller can set a delegate or another fill order; a
    // later change of order reloads by itself.
    reloadData();
    return true;
}

TableView::~TableView() = default;

void TableView::setDelegate(TableViewDelegate* d) {
    tableDelegate_ = d;
    // The base class reports scrolling through its own pointer, so both must be set.
    ScrollView::setDelegate(d);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    if (loaded_) reloadData();
}

// Rows of height 50, 80 and 30 give rowStarts_ 0, 50, 130, 160. Bottom up, row 0 starts at 0; top
// down it starts at 160 - 50 = 110 and row 2 at 160 - 160 = 0.
float TableView::rowBottom(unsigned idx) const {
    if (idx + 1 >= rowStarts_.size()) return 0.f;
    if (fillOrder_ == VerticalFillOrder::FillBottomUp) return rowStarts_[idx];
    return rowStarts_.back() - rowStarts_[idx + 1];
}

void TableView::reloadData() {
    // Every cell goes back to the queue; the rows in sight are asked for again.
    unhighlight();
    while (!used_.empty()) recycle(used_.back());

    Size oldSize = getContentSize();
    // The leading 0 makes n rows take n + 1 entries, so row i spans entries i and i + 1 and
    // numberOfCells is the size less one.
    rowStarts_.assign(1, 0.f);
    float width = getViewSize().width;
    unsigned count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    rowStarts_.reserve(count + 1);
    for (unsigned i = 0; i < count; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        width = std::max(width, s.width);
        // A negative height counts as 0, which keeps the edges from running backwards.
        rowStarts_.push_back(rowStarts_.back() + std::max(0.f, s.height));
    }
    Size newSize(width, rowStarts_.back());
    // The size goes in before minContainerOffset is read below, as that value comes from the
    // bounds updated here.
    ScrollView::setContentSize(newSize);
    bool first = !loaded_;
    loaded_ = true;
    if (first || !(oldSize == newSize))
        setContentOffset(Vec2(0.f, minContainerOffset().y));  // also lays the cells out
    else
        layoutCells();
}

void TableView::offsetChanged() {
    layoutCells();
    ScrollView::offsetChanged();
}

void TableView::recycle(TableViewCell* cell) {
    // Removal from the container may drop the last other reference, so this one carries the cell
    // over into freed_.
    RefPtr<TableViewCell> keep(cell);
    // The delegate hears of it while the cell still has its index and its parent; both are gone a
    // few lines on.
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    used_.erase(std::remove(used_.begin(), used_.end(), cell), used_.end());
    if (touched_.get() == cell) unhighlight();
    if (cell->getParent()) cell->removeFromParentAndCleanup(true);
    cell->reset();
    freed_.push_back(keep);
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = freed_.front();
    freed_.erase(freed_.begin());
    cell->autorelease();  // hand the queue's reference to the caller's frame, as create() does
    // The retain balances the pool's later release, and the local RefPtr gives up its own on
    // return. The cell then lives until the pool drains, unless the caller gives it a parent.
    cell->retain();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (TableViewCell* c : used_)
        if (c->getIdx() == idx) return c;
    return nullptr;
}

void TableView::placeCell(TableViewCell* cell, unsigned idx) {
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2(0, 0));
    cell->setPosition(Vec2(0.f, rowBottom(idx)));
    // A data source may return a cell that still hangs elsewhere; it is detached without cleanup
    // before it joins the container.
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell, cell->getZOrder());
    }
    used_.push_back(cell);
}

void TableView::layoutCells() {
    if (inLayout_ || !getContainer()) return;  // a data source that scrolls while building
    inLayout_ = true;
    RefPtr<TableView> keep(this);
    unsigned count = numberOfCells();
    float scale = getContainer()->getScaleY();
    if (scale <= 0.f) scale = 1.f;
    // The window in the container's own units: offset -300 with a view 400 high gives 300 to 700
    // at scale 1, and 150 to 350 at scale 2.
    float low = -getContentOffset().y / scale;
    float high = (getViewSize().height - getContentOffset().y) / scale;

    auto inSight = [&](unsigned idx) {
        if (idx >= count) return false;
        float bottom = rowBottom(idx);
        float top = bottom + (rowStarts_[idx + 1] - rowStarts_[idx]);
        // Strict comparisons leave out a row that merely touches the window's edge.
        return top > low && bottom < high;
    };
    // Recycling comes before building, so cells freed here can be dequeued for the new rows in the
    // same pass. The walk runs backwards and checks i again because recycle erases from used_ and
    // calls the delegate.
    for (std::size_t i = used_.size(); i-- > 0;)
        if (i < used_.size() && !inSight(used_[i]->getIdx())) recycle(used_[i]);

    if (dataSource_) {
        for (unsigned idx = 0; idx < count; ++idx) {
            if (!inSight(idx) || cellAtIndex(idx)) continue;
            TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
            if (!cell) {
                log("error : table view data source gave no cell for row %u", idx);
                continue;
            }
            placeCell(cell, idx);
        }
    }
    inLayout_ = false;
}

void TableView::updateCellAtIndex(unsigned idx) {
    // The row count and heights are those of the last reloadData; this call refreshes a cell but
    // does not measure its row again.
    if (idx >= numberOfCells() || !dataSource_) return;
    if (TableViewCell* old = cellAtIndex(idx)) recycle(old);
    layoutCells();
}

TableViewCell* TableView::cellAtWorldPoint(const Vec2& world) const {
    Vec2 p = getContainer()->convertToNodeSpace(world);
    for (TableViewCell* c : used_) {
        unsigned idx = c->getIdx();
        if (idx >= numberOfCells()) continue;
        float bottom = rowBottom(idx);
        float top = bottom + (rowStarts_[idx + 1] - rowStarts_[idx]);
        // The bottom edge belongs to a row and the top edge does not, so a point on a shared
        // border hits one row.
        if (p.y >= bottom && p.y < top && p.x >= 0.f && p.x <= getContentSize().width) return c;
    }
    return nullptr;
}

void TableView::unhighlight() {
    RefPtr<TableViewCell> cell = touched_;
    // Cleared before the delegate is called, so a nested call from recycle finds nothing left to
    // report.
    touched_.reset();
    if (cell && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get());
}

bool TableView::ccTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::ccTouchBegan(touch, event)) return false;
    touched_.reset(cellAtWorldPoint(touch->getLocation()));
    if (touched_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touched_.get());
    return true;
}

void TableView::ccTouchMoved(Touch* touch, Event* event) {
    ScrollView::ccTouchMoved(touch, event);
    if (isTouchMoved() && touched_) unhighlight();  // a drag is no tap
}

void TableView::ccTouchEnded(Touch* touch, Event* event) {
    RefPtr<TableView> keep(this);
    RefPtr<TableViewCell> cell = touched_;
    // Decided before unhighlight, which clears touched_.
    bool tap = cell && !isTouchMoved();
    unhighlight();
    ScrollView::ccTouchEnded(touch, event);
    // The tap comes last, when the scroll state is settled, and is dropped if the cell left the
    // container in the meantime.
    if (tap && tableDelegate_ && cell->getParent() == getContainer()) tableDelegate_->tableCellTouched(this, cell.get());
}

void TableView::ccTouchCancelled(Touch* touch, Event* event) {
    unhighlight();
    ScrollView::ccTouchCancelled(touch, event);
}

}  // namespace eng
