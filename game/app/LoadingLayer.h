#pragma once

#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Sprite;
}

// The cover a page change hides behind: it fades in, empties the content node, builds the new
// page 0.4 s after the request (or, while the page's pictures are still on their way to a
// browser, once they are there), holds for the host's native-ad time and fades out, then removes
// itself. One per change; covers are never merged.
class LoadingLayer : public BaseDialogLayer {
public:
    static constexpr int kTouchPriority = -5;

    ENG_CREATE_FUNC(LoadingLayer)
    LoadingLayer();
    ~LoadingLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setLoadingPageID(int pageID, eng::Node* contentNode);
    void changeLayer();
    // Builds the page once its content is there, then holds and fades out.
    void changeWhenReady();
    void waitForContent(float dt);
    void removeSelf();
    void delayHideItems(float dt);

    int getPageID() const { return pageID_; }

protected:
    void visibleAreaChanged(const eng::Vec2& centreShift) override;

private:
    void coverWithPicture();
    eng::Sprite* picture_ = nullptr;  // the cover's picture, a child
    eng::Node* driver_ = nullptr;     // runs the cover's sequence: the picture, or this layer
    eng::Node* animation_ = nullptr;  // the loading animation, a child
    bool waiting_ = false;            // for the page's content
    int pageID_ = 0;
    eng::Node* contentNode_ = nullptr;  // borrowed from the scene
};
