/*
 * Builds a menu item from image file names by loading a sprite for each name given. Only the
 * normal image is required; where a selected or disabled sprite is null, the item falls back to
 * showing the normal one.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace eng {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    // The empty third name stands for no disabled image.
    return create(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    Sprite* n = Sprite::create(normal);
    if (!n) {
        log("menu item: cannot load %s", normal.c_str());
        return nullptr;
    }
    Sprite* s = selected.empty() ? nullptr : Sprite::create(selected);
    Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    auto* item = new MenuItemImage();
    item->initWithImages(n, s, d, std::move(callback));
    item->autorelease();
    return item;
}

}  // namespace eng
