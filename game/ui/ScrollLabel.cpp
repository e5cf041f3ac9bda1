/*
 * Wraps a text to the width of a box and puts it in a vertical scroll view of that size, moved so
 * that the first line shows. create() returns an autoreleased node or null, and
 * setTouchPriorityPlus() later moves the scroll view to the stored touch priority.
 */
#include "game/ui/ScrollLabel.h"

#include "engine/scene/Director.h"

ScrollLabel* ScrollLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                 eng::TextAlignment alignment, const eng::Size& box) {
    auto* s = new ScrollLabel();
    if (!s->init(text, fontName, fontSize, alignment, box)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool ScrollLabel::init(const std::string& text, const std::string& fontName, float fontSize,
                       eng::TextAlignment alignment, const eng::Size& box) {
    if (scrollView_ || label_) return false;
    label_.reset(eng::LabelTTF::create(text, fontName, fontSize, eng::Size(box.width, 0), alignment));
    scrollView_.reset(eng::ScrollView::create(box));
    if (!label_ || !scrollView_) return false;
    scrollView_->setDirection(eng::ScrollView::Direction::Vertical);
    scrollView_->setDelegate(this);

    const eng::Size labelSize = label_->getContentSize();
    if (labelSize.height > box.height) {
        scrollView_->setContentSize(labelSize);
        // The offset places the content's lower edge, so a longer text needs a negative one: a
        // label 500 high in a box of 300 gets -200, and -200 + 500 puts its top at 300, the box's
        // upper edge.
        scrollView_->setContentOffset(eng::Vec2(0, box.height - labelSize.height));
    } else {
        scrollView_->setContentSize(box);
    }
    label_->setAnchorPoint(eng::Vec2(0, 1));
    label_->setPosition(eng::Vec2(0, scrollView_->getContentSize().height));
    scrollView_->getContainer()->addChild(label_.get());
    addChild(scrollView_.get());
    return true;
}

void ScrollLabel::setTouchPriorityPlus(float) {
    if (!scrollView_) return;
    scrollView_->setTouchPriority(touchPriority_);  // kept for the next time it enters the stage
    auto& touches = eng::Director::getInstance()->getTouchDispatcher();
    touches.removeDelegate(scrollView_.get());
    // A view that is off the stage or has touch disabled stays unregistered here.
    if (scrollView_->isRunning() && scrollView_->isTouchEnabled())
        touches.addTargetedDelegate(scrollView_.get(), touchPriority_, false);
}
