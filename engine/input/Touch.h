#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace eng {

// One finger (or the mouse) in design coordinates, y up.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // The dispatcher moves the touch; the previous location is kept.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}
    int id_;
    Vec2 location_, previous_, start_;
};

}  // namespace eng
