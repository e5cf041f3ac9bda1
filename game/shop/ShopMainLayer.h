#pragma once

#include <string>

#include "game/ui/BaseDialogLayer.h"

// The shop: a modal dialog with the "gems", "coin" and "power" tabs. It always lives on the
// running scene under kTag, so at most one is open; openers either switch an open shop to
// their tab or replace it with a new one.
class ShopMainLayer : public BaseDialogLayer {
public:
    static constexpr int kTag = 10086;

    // Switches the open shop to `tab`, or opens one on it when none is open.
    static ShopMainLayer* openSwitching(const std::string& tab);
    // Removes any open shop and opens a new one on `tab`.
    static ShopMainLayer* openReplacing(const std::string& tab);

protected:
    ShopMainLayer() = default;
};
