#pragma once

#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Sprite;
}

// The cover a page change hides behind: it fades in, empties the content node, builds the new
// page 0.4 s after the request, holds for the host's native-ad time and fades out, then removes
// itself. One per change; covers are never merged.
class LoadingLayer : public BaseDialogLayer {
public:
    static constexpr int kTouchPriority = -5;

    ENG_CREATE_FUNC(LoadingLayer)
    LoadingLayer();
    ~LoadingLayer() override;
    bool init() override;

    void setLoadingPageID(int pageID, eng::Node* contentNode);
    void changeLayer();
    void removeSelf();
    void delayHideItems(float dt);

    int getPageID() const { return pageID_; }

protected:
    void visibleAreaChanged(const eng::Vec2& centreShift) override;

private:
    void coverWithPicture();
    eng::Sprite* picture_ = nullptr;  // the cover's picture, a child
    int pageID_ = 0;
    eng::Node* contentNode_ = nullptr;  // borrowed from the scene
};
