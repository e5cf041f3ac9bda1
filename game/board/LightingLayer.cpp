/*
 * Draws a flickering bolt along each linked path. A key point message becomes a Bolt with a frame
 * counter, and draw counts it down, redraws its segments with new random bends and drops sparks at
 * the inner points. Time is measured in draw calls, not seconds, so a bolt's life follows the
 * frame rate.
 */
#include "game/board/LightingLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "game/core/MsgNames.h"
#include "game/ui/PointStr.h"

bool LightingLayer::init() {
    if (!Layer::init()) return false;
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("gameui2/line_star.png", 29);
    // If the batch can't be created, a plain node takes its place, so addSpark always has a parent
    // to add to.
    sparks_ = batch ? static_cast<eng::Node*>(batch) : eng::Node::create();
    addChild(sparks_);
    return true;
}

void LightingLayer::onEnter() {
    Layer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(this, &LightingLayer::waitKeyPointMsg, Msg::KeyPointMsg);
}

void LightingLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, Msg::KeyPointMsg);
    Layer::onExit();
}

// Bolts are appended, so several can be on screen at once, each with its own countdown of 30
// draws.
void LightingLayer::waitKeyPointMsg(eng::Ref* o) {
    auto* points = dynamic_cast<eng::Array*>(o);
    if (!points) return;
    Bolt bolt{30, {}};
    for (std::size_t i = 0; i < points->count(); ++i)
        bolt.keyPoint.push_back(PointStr::stringToPosition(eng::toString(points->objectAtIndex(i))));
    bolts_.push_back(std::move(bolt));
}

void LightingLayer::draw(eng::Renderer* renderer, const eng::AffineTransform& nodeToWorld) {
    int expired = -1;
    for (std::size_t i = 0; i < bolts_.size(); ++i) {
        Bolt& bolt = bolts_[i];
        if (bolt.time > 0) {
            --bolt.time;
            for (std::size_t k = 0; k + 1 < bolt.keyPoint.size(); ++k) {
                drawLighting(renderer, nodeToWorld, bolt.keyPoint[k], bolt.keyPoint[k + 1], 40);
                // The two end points get no spark. A turn gets a new one on every draw, and since
                // each lives 0.2 s they overlap while the bolt lasts.
                if (k > 0) addSpark(bolt.keyPoint[k]);
            }
        } else {
            expired = int(i);
        }
    }
    // At most one spent bolt goes per frame.
    if (expired >= 0) bolts_.erase(bolts_.begin() + expired);
}

// Splits the segment at a midpoint shifted by up to d/2 on each axis, then does the same to both
// halves with d halved. Starting from 40, the levels 40, 20, 10 and 5 split and 2.5 draws, giving
// 16 short lines per segment. Each extra doubling of the starting d doubles the number of lines.
void LightingLayer::drawLighting(eng::Renderer* r, const eng::AffineTransform& t, eng::Vec2 a, eng::Vec2 b, float d) {
    if (d < 5) {
        if (r) eng::DrawNode::drawLine(r, t, a, b, eng::Color4B{255, 255, 255, 200}, 5.f);
        return;
    }
    double r1 = eng::Random::nextDouble();
    double r2 = eng::Random::nextDouble();
    eng::Vec2 mid((a.x + b.x) / 2 + float((r1 - 0.5) * d), (a.y + b.y) / 2 + float((r2 - 0.5) * d));
    drawLighting(r, t, a, mid, d / 2);
    drawLighting(r, t, b, mid, d / 2);
}

void LightingLayer::addSpark(eng::Vec2 at) {
    eng::Sprite* spark = eng::Sprite::create("gameui2/line_star.png");
    if (!spark) return;
    spark->setPosition(at);
    spark->setScale(0.8f);
    sparks_->addChild(spark);
    spark->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.3f), eng::ScaleTo::create(0.1f, 0.f),
                                           eng::RemoveSelf::create()));
}
