#pragma once

#include <vector>

namespace eng {

class Ref;

// The one pool of the frame thread; the director drains it at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void addObject(Ref* object);
    // Releases every object added so far, including objects autoreleased by destructors
    // that run while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace eng
