#pragma once

namespace eng {

// What progress actions drive: the progress-timer node implements it. The actions find it on
// their node with dynamic_cast and do nothing to a node that is not one.
class Progressable {
public:
    virtual ~Progressable() = default;
    virtual void setPercentage(float percent) = 0;  // 0 to 100
    virtual float getPercentage() const = 0;
};

}  // namespace eng
