/*
 * Base for tutorial layers: dims the screen, cuts holes in the dimming, and swallows touches
 * except those inside holes whose tag is allowed. A subclass calls initGuide first, then builds
 * holes through setHoles, which keeps the builder so that a change of the visible area can run it
 * again. Cutting a hole and letting touches through it are separate: the stencil holds the shapes,
 * allowed_ the permissions, joined by tag. Rectangles and points are passed around in world
 * coordinates and converted just before a child is placed. While the game is paused the layer
 * claims no touches.
 */
#include "game/guide/GuideLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/anim/Animation.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/GameSound.h"
#include "game/core/ScreenProbe.h"
#include "game/data/GlobalData.h"
#include "game/guide/NewPlayerDialogBox.h"
#include "game/ui/FrameAnimation.h"
#include "game/core/RunState.h"
#include "game/ui/NodeExt.h"

namespace {
constexpr char kMask[] = "sprite/0.png";
}  // namespace

// Repeats the removal done in onExit, so the probe cannot keep a callback holding a dead pointer.
GuideLayer::~GuideLayer() { ScreenProbe::removeGuide(this); }

// `dim` is the opacity of the dark layer and must lie in 0 to 255, as it is cast to one byte; 150
// covers a little under 60 percent.
bool GuideLayer::initGuide(int priority, int dim) {
    if (!eng::Layer::init()) return false;
    stencil_ = eng::Node::create();
    overlay_ = eng::ClippingNode::create(stencil_);
    // Inverted, the dark layer is drawn everywhere but under the stencil's shapes. The alpha
    // threshold makes transparent stencil pixels count as no shape, which addHole uses for holes
    // that light nothing.
    overlay_->setInverted(true);
    overlay_->setAlphaThreshold(0.5f);
    const eng::Size v = visibleSize();
    dim_ = eng::LayerColor::create(eng::Color4B{10, 10, 10, static_cast<unsigned char>(dim)}, v.width, v.height);
    dim_->setPosition(local(visibleOrigin()));
    overlay_->addChild(dim_, 0, 1);
    overlay_->setVisible(false);
    addChild(overlay_, 0);

    finger_ = NodeExt::spriteOrEmpty("nsguide2/finger_0.png");
    // With the anchor at the top left, the image hangs right and down from the point it is given.
    finger_->setAnchorPoint(eng::Vec2(0, 1));
    finger_->setPosition(local(visibleOrigin()));
    finger_->setVisible(false);
    eng::Array* frames = eng::Array::create();
    frames->addObject(eng::String::create("nsguide2/finger_0.png"));
    frames->addObject(eng::String::create("nsguide2/finger_1.png"));
    finger_->runAction(eng::RepeatForever::create(eng::Animate::create(FrameAnimation::createWithFileArray(frames, 0.1f))));
    addChild(finger_, 5);

    setTouchPriority(priority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void GuideLayer::onEnter() {
    eng::Layer::onEnter();
    ScreenProbe::addGuide(this, [this]() -> std::optional<eng::Vec2> {
        if (standsAside()) return std::nullopt;
        return botTarget();
    });
    eng::NotificationCenter::getInstance()->addObserver(
        this,
        [this](eng::Ref*) {
            // Taken before the dark layer moves, so the difference below is the shift of the
            // visible origin, which the speech box gets to follow it.
            const eng::Vec2 before = dim_ ? dim_->getPosition() : eng::Vec2();
            if (dim_) {
                dim_->setContentSize(visibleSize());
                dim_->setPosition(local(visibleOrigin()));
            }
            if (box_) box_->relayout(dim_ ? dim_->getPosition() - before : eng::Vec2());
            // On the next frame, once the screens below have laid their controls out again.
            scheduleOnce([this](float) { layoutChanged(); }, "relayout", 0);
        },
        eng::Director::kVisibleAreaChanged);
}

void GuideLayer::onExit() {
    ScreenProbe::removeGuide(this);
    if (auto* nc = eng::NotificationCenter::existing()) nc->removeObserver(this, eng::Director::kVisibleAreaChanged);
    eng::Layer::onExit();
}

bool GuideLayer::ccTouchBegan(eng::Touch* touch, eng::Event*) {
    // Not claiming a touch lets it reach the control below; claiming it swallows it.
    if (standsAside()) return false;
    return !passes(touch->getLocation());
}

bool GuideLayer::standsAside() const {
    // The pause dialog's buttons are served after the tutorials' filters.
    return RunState::current().paused;
}

// The rectangles are worked out anew for each touch, so a hole that was moved or rebuilt is tested
// where it stands now.
bool GuideLayer::passes(eng::Vec2 at) const {
    for (const auto& [tag, on] : allowed_)
        if (on && holeRect(tag).containsPoint(at)) return true;
    return false;
}

// The point an automatic player should press: the centre of the first allowed hole that has an
// area, else the centre of a touchable speech box. Holes come first because a step that waits for
// a control needs that press.
std::optional<eng::Vec2> GuideLayer::botTarget() const {
    for (const auto& [tag, on] : allowed_) {
        if (!on) continue;
        const eng::Rect r = holeRect(tag);
        if (r.size.width > 0 && r.size.height > 0) return eng::Vec2(r.getMidX(), r.getMidY());
    }
    if (box_ && box_->isTouchable() && box_->getBox()) {
        eng::Node* b = box_->getBox();
        const eng::Size s = b->getContentSize();
        return b->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    }
    return std::nullopt;
}

bool GuideLayer::isOverlayShown() const { return overlay_ && overlay_->isVisible(); }

eng::Rect GuideLayer::holeRect(int tag) const {
    // Tag 0 stands for no hole. An unknown tag gives an empty rectangle too, while a hole still
    // hidden by its delay is found, since visibility is not tested. If two holes share a tag, the
    // first child counts.
    if (!stencil_ || tag == 0) return {};
    for (eng::Node* hole : stencil_->getChildren())
        if (hole->getTag() == tag) {
            const eng::Size s = hole->getContentSize();
            return hole->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
        }
    return {};
}

bool GuideLayer::isAllowed(int tag) const {
    // Looked up with find, so asking about a tag adds no entry; one without an entry is not
    // allowed.
    auto it = allowed_.find(tag);
    return it != allowed_.end() && it->second;
}

// The error text is dropped on purpose of the return type: no value means the control was not
// found or is hidden, and the caller needs its own fallback.
std::optional<eng::Rect> GuideLayer::controlBox(const std::string& className, int id) {
    std::string error;
    return nodeBox(ScreenProbe::findPressable(eng::Director::getInstance()->getRunningScene(), className, id, error));
}

std::optional<eng::Rect> GuideLayer::nodeBox(const eng::Node* node) {
    if (!node || !node->isVisible()) return std::nullopt;
    const eng::Size s = node->getContentSize();
    return node->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
}

// An empty rectangle is skipped, or its zero origin would stretch the result. For example x 10 to
// 30, y 10 to 30 merged with x 50 to 60, y 0 to 40 gives origin (10, 0) and size 50 by 40.
eng::Rect GuideLayer::merged(const eng::Rect& a, const eng::Rect& b) {
    if (a.size.width <= 0 || a.size.height <= 0) return b;
    if (b.size.width <= 0 || b.size.height <= 0) return a;
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    return {x0, y0, std::max(a.getMaxX(), b.getMaxX()) - x0, std::max(a.getMaxY(), b.getMaxY()) - y0};
}

void GuideLayer::showOverlay(bool on) {
    if (overlay_) overlay_->setVisible(on);
}

// `rect` is in world coordinates. Give the hole a tag other than 0 if it is to be measured or
// allowed later. Returns null when the mask image cannot be made into a sprite.
eng::Node* GuideLayer::addHole(const eng::Rect& rect, int tag, float delay, bool visible) {
    eng::Scale9Sprite* hole = eng::Scale9Sprite::create(kMask);
    if (!hole) return nullptr;
    hole->setAnchorPoint(eng::Vec2(0, 0));
    hole->setContentSize(rect.size);
    hole->setPosition(local(rect.origin));
    // A touch target that is not meant to light anything stays transparent in the stencil.
    if (!visible) hole->setOpacity(0);
    // The delay only postpones the light. It does not hold back touches, which follow allowed_
    // alone.
    if (delay > 0 && visible) {
        hole->setVisible(false);
        hole->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(), nullptr));
    }
    stencil_->addChild(hole, 0, tag);
    return hole;
}

// Drops the builder as well, so a later layout change does not bring the old holes back. The
// permissions in allowed_ stay as they are.
void GuideLayer::clearHoles() {
    holes_ = nullptr;
    if (stencil_) stencil_->removeAllChildren();
}

void GuideLayer::setHoles(std::function<void()> build) {
    clearHoles();
    // Stored before it runs, so the builder must not call setHoles or clearHoles itself: that
    // would replace the function while it executes.
    holes_ = std::move(build);
    if (holes_) holes_();
}

void GuideLayer::layoutChanged() {
    // Only the shapes are removed here, not the builder. The rebuilt holes carry the same tags, so
    // their permissions still apply.
    if (!holes_) return;
    if (stencil_) stencil_->removeAllChildren();
    holes_();
}

void GuideLayer::showFinger(eng::Vec2 at, float delay) {
    if (!finger_) return;
    // Cancels a delayed show from an earlier call, which could otherwise reveal the finger too
    // soon. Only that action has tag 7, so the endless frame animation keeps running.
    finger_->stopActionByTag(7);
    finger_->setPosition(local(at));
    if (delay <= 0) {
        finger_->setVisible(true);
        return;
    }
    finger_->setVisible(false);
    eng::Action* show = eng::Sequence::create(eng::DelayTime::create(delay), eng::Show::create(), nullptr);
    show->setTag(7);
    finger_->runAction(show);
}

void GuideLayer::hideFinger() {
    if (!finger_) return;
    // Without this a pending delayed show would bring the finger back after it was hidden.
    finger_->stopActionByTag(7);
    finger_->setVisible(false);
}

NewPlayerDialogBox* GuideLayer::speech(int priority) {
    // One box serves the whole tutorial; a later call returns it and ignores its `priority`.
    if (box_) return box_;
    box_ = NewPlayerDialogBox::create();
    if (!box_) return nullptr;
    box_->showInfo(priority);
    box_->setHeld([this] { return standsAside(); });
    // The box lays itself out in design coordinates.
    box_->setPosition(local(eng::Vec2(0, 0)));
    // Order 10 puts the box above the finger at 5 and the dark overlay at 0.
    addChild(box_, 10);
    return box_;
}

void GuideLayer::say(int mode, const std::string& text, float offsetY) {
    // Does nothing until speech() has made the box.
    if (box_) box_->showInfo(mode, text, offsetY);
}

void GuideLayer::sayBeside(int mode, const std::string& text, float offsetY, const eng::Rect& spot) {
    if (!box_) return;
    // The comparisons are strict, so rectangles that only share an edge do not overlap. An empty
    // spot, as holeRect gives for a missing hole, never does, and the box then keeps its normal
    // place.
    const auto overlaps = [&spot](const eng::Rect& r) {
        return spot.size.width > 0 && r.getMinX() < spot.getMaxX() && spot.getMinX() < r.getMaxX() &&
               r.getMinY() < spot.getMaxY() && spot.getMinY() < r.getMaxY();
    };
    // An earlier call may have left the box compact; the first measurement must use the full form.
    box_->setCompact(false);
    if (overlaps(box_->footprint(text, offsetY))) {
        // Above the spot, else below it; where neither leaves room for the mascot standing on
        // the box, the same with the mascot beside it. Where nothing fits it stays put.
        constexpr float kGap = 12.f;
        const float bottom = visibleOrigin().y, top = bottom + visibleSize().height;
        for (bool compact : {false, true}) {
            box_->setCompact(compact);
            const eng::Rect at = box_->footprint(text, offsetY);
            // `up` is the shift that puts the box's lower edge 12 above the spot. With a spot from
            // y 227 to 307 and a box from 200 to 400 it is 307 + 12 - 200 = 119, and the box fits
            // if the visible top is at least 519.
            const float up = spot.getMaxY() + kGap - at.getMinY();
            if (at.getMaxY() + up <= top) {
                box_->showInfo(mode, text, offsetY + up);
                return;
            }
            // Negative when the box has to sink: with the same numbers 227 - 12 - 400 = -185, so
            // the box would span 15 to 215.
            const float down = spot.getMinY() - kGap - at.getMaxY();
            if (at.getMinY() + down >= bottom) {
                box_->showInfo(mode, text, offsetY + down);
                return;
            }
        }
        box_->setCompact(false);
    }
    box_->showInfo(mode, text, offsetY);
}

// Children are positioned in this layer's own space, so a world point must pass through here
// before setPosition.
eng::Vec2 GuideLayer::local(eng::Vec2 design) const { return convertToNodeSpace(design); }

eng::Vec2 GuideLayer::visibleCentre() {
    const eng::Vec2 o = visibleOrigin();
    const eng::Size v = visibleSize();
    return {o.x + v.width / 2, o.y + v.height / 2};
}

eng::Vec2 GuideLayer::visibleOrigin() { return eng::Director::getInstance()->getVisibleOrigin(); }
eng::Size GuideLayer::visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }

// Null when the config or the entry is missing; text() accepts that and returns an empty string.
eng::Dictionary* GuideLayer::configDict(const char* key) {
    eng::Dictionary* config = GlobalData::Instance()->getConfigDic();
    return config ? config->dictForKey(key) : nullptr;
}

std::string GuideLayer::text(eng::Dictionary* texts, const std::string& key) {
    return texts ? texts->stringForKey(key) : "";
}

void GuideLayer::playRandomSound() {
    // Picks one of the sounds 1 to 9: a draw of 17 gives 17 % 9 + 1 = 9. Number 0 is never chosen
    // here.
    GameSound::playEffect("sound/np_sound_" + std::to_string(eng::Random::next() % 9 + 1) + ".mp3");
}
