#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

// A long text in a fixed box that the player scrolls vertically. Text that fits the box stays
// put; a longer one opens on its first line.
class ScrollLabel : public eng::Node, public eng::ScrollViewDelegate {
public:
    ENG_CREATE_FUNC(ScrollLabel)
    static ScrollLabel* create(const std::string& text, const std::string& fontName, float fontSize,
                               eng::TextAlignment alignment, const eng::Size& box);

    // False when already set up.
    bool init(const std::string& text, const std::string& fontName, float fontSize, eng::TextAlignment alignment,
              const eng::Size& box);
    using eng::Node::init;

    int getTouchPriority() const { return touchPriority_; }
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    // Registers the scroll view again, not swallowing, at this node's touch priority. Owners
    // set the priority and schedule this once after 0 s.
    void setTouchPriorityPlus(float dt);

    eng::ScrollView* getScrollView() const { return scrollView_.get(); }
    eng::LabelTTF* getLabel() const { return label_.get(); }

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

protected:
    ScrollLabel() = default;

private:
    eng::RefPtr<eng::ScrollView> scrollView_;
    eng::RefPtr<eng::LabelTTF> label_;
    int touchPriority_ = 0;
};
