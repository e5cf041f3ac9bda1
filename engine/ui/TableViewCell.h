#pragma once

#include "engine/scene/Node.h"

namespace eng {

// A row of a table view. The table places it (anchor (0, 0)) and recycles it when it
// scrolls out of sight; the data source fills it.
class TableViewCell : public Node {
public:
    static constexpr unsigned kInvalidIndex = static_cast<unsigned>(-1);

    ENG_CREATE_FUNC(TableViewCell)
    bool init() override;

    unsigned getIdx() const { return idx_; }
    void setIdx(unsigned idx) { idx_ = idx; }
    // Forgets its index before reuse.
    void reset() { idx_ = kInvalidIndex; }

protected:
    TableViewCell() = default;

private:
    unsigned idx_ = kInvalidIndex;
};

}  // namespace eng
