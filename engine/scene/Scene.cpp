/*
 * Gives a scene the director's window size once, in init(), which always succeeds.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
