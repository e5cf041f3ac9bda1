/*
 * Fills the content rectangle with an untextured quad. The fill is kept as the node's own colour
 * and opacity, so initWithColor() splits the RGBA value, and draw() asks the virtual
 * cornerColors() for the displayed result, which lets a subclass vary the corners without drawing
 * anything itself.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/scene/Director.h"

namespace eng {

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color)) {
        // The object has not been autoreleased yet, so the failing path must drop the reference
        // from new itself.
        l->release();
        return nullptr;
    }
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        l->release();
        return nullptr;
    }
    l->autorelease();
    return l;
}

// Starts fully transparent, yet still as large as the visible area.
bool LayerColor::init() { return initWithColor(Color4B{0, 0, 0, 0}); }

bool LayerColor::initWithColor(const Color4B& color) {
    Director* d = Director::getInstance();
    if (!initWithColor(color, d->getVisibleSize().width, d->getVisibleSize().height)) return false;
    // The visible area is centred on the design area: start where it starts.
    setPosition(d->getVisibleOrigin());
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::cornerColors(Color4B out[4]) const {
    const Color3B& c = getDisplayedColor();
    for (int i = 0; i < 4; ++i) out[i] = Color4B{c.r, c.g, c.b, getDisplayedOpacity()};
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& m) {
    const Size& s = getContentSize();
    if (!renderer || s.width <= 0 || s.height <= 0) return;
    Color4B c[4];
    cornerColors(c);
    // Same corner order as cornerColors(), because positions and colours are paired by index.
    const Vec2 p[4] = {{0, 0}, {s.width, 0}, {0, s.height}, {s.width, s.height}};
    Vertex q[4];
    for (int i = 0; i < 4; ++i) q[i] = Vertex{m.apply(p[i]), c[i], Vec2()};
    renderer->drawQuad(nullptr, q, blend_);
}

}  // namespace eng
