#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/ui/BaseDialogLayer.h"

namespace eng {
class Array;
class Sprite;
}  // namespace eng
class BaseButton;

// The one reward pop-up: pictures with counts laid out by the configuration's "itemsPosition"
// for the number of distinct pictures, and an OK button. It never touches the save: callers
// save first and then show. Swallows touches at priority -4, above ordinary dialogs.
class ShowItemsGiftLayer : public BaseDialogLayer {
public:
    using Callback = std::function<void(ShowItemsGiftLayer*)>;

    ENG_CREATE_FUNC(ShowItemsGiftLayer)
    bool init() override;

    // Preview: quiet (no sound, no sparkles), its own title.
    void showReward(eng::Array* rewards);
    // Grant: the money sound and sparkles; with removeNode, closing also removes `node`.
    void showReward(eng::Array* rewards, eng::Node* node, bool removeNode);
    template <class T>
    void setCallBackEvent(T* target, void (T::*selector)(ShowItemsGiftLayer*)) {
        callback_ = [target, selector](ShowItemsGiftLayer* l) { (target->*selector)(l); };
    }
    void setCallBackEvent(Callback callback) { callback_ = std::move(callback); }

    void pressBtn(BaseButton* button);

    // The merged tiles, in order of first appearance (for tests and the state of the screen).
    struct Tile {
        std::string img;
        int count = 0;
    };
    const std::vector<Tile>& tiles() const { return tiles_; }
    bool isQuiet() const { return quiet_; }
    // Merges a reward list by picture, summing the counts.
    static std::vector<Tile> mergeByPicture(eng::Array* rewards);
    // "items2/" and the file part of a reward picture path.
    static std::string tilePicture(const std::string& img);

protected:
    ShowItemsGiftLayer() = default;

private:
    eng::Sprite* bg_ = nullptr;
    eng::Vec2 c_;
    bool quiet_ = false;
    bool removeNode_ = false;
    // Not retained: callers hand in the node the reveal is added under, which outlives it; holding
    // it would keep the caller's screen and the reveal alive through each other.
    eng::Node* node_ = nullptr;
    Callback callback_;
    std::vector<Tile> tiles_;

    void showInfo();
    void addTitle(const std::string& file);
    void showReward_0(eng::Array* rewards);
};
