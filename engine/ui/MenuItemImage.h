#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace eng {

// A menu item whose images are sprites of image files (empty names: no such image).
class MenuItemImage : public MenuItemSprite {
public:
    // Null (and a log line) when the normal image cannot be loaded.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    template <class T>
    static MenuItemImage* create(const std::string& normal, const std::string& selected, T* target,
                                 void (T::*selector)(Ref*)) {
        return create(normal, selected, std::string(), bind(target, selector));
    }

protected:
    MenuItemImage() = default;
};

}  // namespace eng
