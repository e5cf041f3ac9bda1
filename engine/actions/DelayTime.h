#pragma once

#include "engine/scene/Action.h"

namespace eng {

// Does nothing for a while; the spacer of sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    DelayTime* clone() const override;

private:
    explicit DelayTime(float seconds) { initWithDuration(seconds); }
};

}  // namespace eng
