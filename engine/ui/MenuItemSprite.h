#pragma once

#include "engine/ui/MenuItem.h"

namespace eng {

// A menu item showing one of three images: normal, selected while pressed (falls back to
// normal), disabled (falls back to normal). The images are children of the item; the item's
// size is the normal image's size, and every image sits with its bottom-left at the item's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    template <class T>
    static MenuItemSprite* create(Node* normal, Node* selected, T* target, void (T::*selector)(Ref*)) {
        return create(normal, selected, nullptr, bind(target, selector));
    }

    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool on) override;

protected:
    MenuItemSprite() = default;

private:
    Node* normal_ = nullptr;  // children of the item, so owned through the tree
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;

    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();
};

}  // namespace eng
