#include "game/map/MapColumn.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"

namespace {
// The sides are scenery, not map: a little darker, so the column with the levels stands out.
constexpr eng::Color3B kSideTint{215, 215, 215};
}  // namespace

float MapColumn::scale(float pictureWidth) {
    const float design = eng::Director::getInstance()->getWinSize().width;
    return pictureWidth > 0 && design > 0 ? design / pictureWidth : 1.f;
}

float MapColumn::left(float viewWidth, float columnWidth) { return std::max(0.f, (viewWidth - columnWidth) / 2); }

void MapColumn::place(eng::Node* cell, eng::Node* bar, const eng::Size& picture, float viewWidth,
                      const std::string& image) {
    if (!cell || !bar) return;
    const float s = bar->getScale();
    const float width = picture.width * s;
    const float x = left(viewWidth, width);
    bar->setPosition(x, 0);
    cell->addChild(bar);
    if (width <= 0 || x <= 0 || image.empty()) return;
    // Copies k = 1, 2, ... columns away on each side, not mirrored: the pictures carry the
    // chapter's signpost, whose number must read the right way round.
    const int copies = static_cast<int>(std::ceil(x / width));
    for (int k = 1; k <= copies; ++k) {
        for (int side : {-1, 1}) {
            eng::Sprite* copy = eng::Sprite::create(image);
            if (!copy) return;
            copy->setScale(s);
            copy->setColor(kSideTint);
            copy->setPosition(x + width / 2 + static_cast<float>(side * k) * width, picture.height * s / 2);
            cell->addChild(copy, -1);
        }
    }
}
