/*
 * Takes the smallest of `scale` and the room-to-content ratios, skipping a side whose size or
 * limit is not above 0: 200 wide in 100 gives 0.5.
 */
#include "engine/ui/LabelFit.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

float LabelFit::shrinkToFit(Node* label, float maxWidth, float maxHeight, float scale) {
    if (!label) return 0;
    const Size& size = label->getContentSize();
    float s = scale;
    if (size.width > 0 && maxWidth > 0) s = std::min(s, maxWidth / size.width);
    if (size.height > 0 && maxHeight > 0) s = std::min(s, maxHeight / size.height);
    label->setScale(s);
    return s;
}

}  // namespace eng
