#include "game/ui/BaseDialogLayer.h"

#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "game/core/ScreenProbe.h"

namespace {
// Every dialog opens over a page, so state dumps list it as an overlay.
const bool kOverlayProbe = [] {
    ScreenProbe::addOverlay([](eng::Node* node) { return dynamic_cast<BaseDialogLayer*>(node) != nullptr; });
    return true;
}();
}  // namespace

int BaseDialogLayer::onStage_ = 0;

bool BaseDialogLayer::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B{0, 0, 0, 0})) return false;
    auto* director = eng::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    return true;
}

eng::Vec2 BaseDialogLayer::getScreenCenter() const {
    // In the dialog's own space: as a colour layer it already starts at the visible origin.
    return {visibleSize_.width / 2, visibleSize_.height / 2};
}

void BaseDialogLayer::dimBackground() {
    setColor(eng::Color3B{10, 10, 10});
    runAction(eng::FadeTo::create(0.3f, 150));
}

void BaseDialogLayer::coverVisibleArea() {
    // Its own space starts at the visible origin whatever holds it: a dialog opened inside
    // another dialog must not add the origin a second time.
    auto* director = eng::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    setContentSize(visibleSize_);
    eng::Node* parent = getParent();
    setPosition(parent ? parent->convertToNodeSpace(visibleOrigin_) : visibleOrigin_);
}

void BaseDialogLayer::visibleAreaChanged(const eng::Vec2& centreShift) {
    for (eng::Node* child : getChildren()) child->setPosition(child->getPosition() + centreShift);
}

void BaseDialogLayer::onEnter() {
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, dialogPriority_, true);
    registered_ = true;
    if (!counted_) ++onStage_;
    counted_ = true;
    coverVisibleArea();
    eng::NotificationCenter::getInstance()->addObserver(
        this,
        [this](eng::Ref*) {
            const eng::Vec2 before = getScreenCenter();
            coverVisibleArea();
            visibleAreaChanged(getScreenCenter() - before);
        },
        eng::Director::kVisibleAreaChanged);
    eng::LayerColor::onEnter();
}

void BaseDialogLayer::onExit() {
    if (registered_) eng::Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    registered_ = false;
    if (counted_) --onStage_;
    counted_ = false;
    if (auto* nc = eng::NotificationCenter::existing()) nc->removeObserver(this, eng::Director::kVisibleAreaChanged);
    eng::LayerColor::onExit();
}
