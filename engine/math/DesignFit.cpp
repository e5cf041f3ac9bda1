#include "engine/math/DesignFit.h"

namespace eng {

DesignFit DesignFit::of(const Size& design, const Size& frame) {
    DesignFit fit;
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0) {
        fit.visibleSize = design;
        return fit;
    }
    // Compared as cross products: a frame exactly at the design's ratio keeps the fixed height.
    fit.fixedWidth = frame.width * design.height < design.width * frame.height;
    fit.scale = fit.fixedWidth ? frame.width / design.width : frame.height / design.height;
    fit.visibleSize = fit.fixedWidth ? Size(design.width, design.width * frame.height / frame.width)
                                     : Size(design.height * frame.width / frame.height, design.height);
    fit.visibleOrigin = Vec2((design.width - fit.visibleSize.width) / 2.f, (design.height - fit.visibleSize.height) / 2.f);
    return fit;
}

}  // namespace eng
