#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace eng {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView* table) { return Size(); }
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx) { return cellSizeForTable(table); }
    // A cell for row idx: table->dequeueCell() when one is free, else a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap (a touch that did not drag) on a cell.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

// A vertical list of cells on a scroll view. Only the rows in sight exist as cells; rows
// that scroll away are recycled into a queue that dequeueCell() hands back to the data source.
// Row 0 is at the bottom of the content by default (FillBottomUp) or at its top (FillTopDown).
//
// reloadData() rebuilds every row in sight. It shows the top of the content when the content
// size changed (the first load included) and keeps the offset otherwise.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { FillTopDown, FillBottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(TableViewDataSource* dataSource, const Size& viewSize, Node* container);
    ~TableView() override;

    TableViewDataSource* getDataSource() const { return dataSource_; }
    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    // Also the scroll delegate: the table's delegate hears scrolls too.
    void setDelegate(TableViewDelegate* d);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setVerticalFillOrder(VerticalFillOrder order);

    void reloadData();
    void updateCellAtIndex(unsigned idx);
    TableViewCell* cellAtIndex(unsigned idx) const;  // null when not in sight
    TableViewCell* dequeueCell();

    unsigned numberOfCells() const { return static_cast<unsigned>(rowStarts_.empty() ? 0 : rowStarts_.size() - 1); }
    // Where row idx starts in the container (its bottom edge), y up.
    float rowBottom(unsigned idx) const;
    const std::vector<TableViewCell*>& cellsInUse() const { return used_; }
    std::size_t freeCellCount() const { return freed_.size(); }

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

protected:
    TableView() = default;
    void offsetChanged() override;

private:
    void layoutCells();
    void recycle(TableViewCell* cell);
    void placeCell(TableViewCell* cell, unsigned idx);
    TableViewCell* cellAtWorldPoint(const Vec2& world) const;
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::FillBottomUp;
    std::vector<float> rowStarts_;        // from the bottom-up origin: rowStarts_[i] .. rowStarts_[i+1]
    std::vector<TableViewCell*> used_;    // children of the container
    std::vector<RefPtr<TableViewCell>> freed_;
    RefPtr<TableViewCell> touched_;
    bool loaded_ = false;
    bool inLayout_ = false;
};

}  // namespace eng
