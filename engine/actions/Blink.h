#pragma once

#include "engine/scene/Action.h"

namespace eng {

// Hides and shows the node `times` times over the duration; the node's visibility at the start
// comes back when the action stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float seconds, unsigned times);
    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float seconds, unsigned times) : times_(times) { initWithDuration(seconds); }
    unsigned times_;
    bool originalVisible_ = true;
};

}  // namespace eng
