#include "game/ui/IAPCallBack.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/bridge/HostBridge.h"
#include "game/ui/MapText.h"
#include "game/ui/BaseDialogLayer.h"

bool IAPCallBack::S_IsIAP = false;

IAPCallBack* IAPCallBack::CreateIAPCallBack() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    IAPCallBack* flow = create();
    if (flow) scene->addChild(flow);
    return flow;
}

IAPCallBack::~IAPCallBack() = default;

// The mark belongs to the purchase that set it: a request dropped because one was running leaves
// it alone, and the running one takes it down when it leaves the scene, however long it is held.
void IAPCallBack::onExit() {
    if (started_) S_IsIAP = false;
    eng::Node::onExit();
}

void IAPCallBack::CreateLoadingLayer() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    ReleaseLoadingLayer();
    auto* overlay = BaseDialogLayer::create();
    if (!overlay) return;
    overlay->setColor(eng::Color3B{10, 10, 10});
    overlay->setOpacity(100);
    overlay->setTouchPriority(kLoadingPriority);
    if (auto* spin = eng::Sprite::create("loading/iap_loading.png")) {
        spin->setPosition(overlay->getScreenCenter());
        spin->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 180.f)));
        overlay->addChild(spin);
    }
    scene->addChild(overlay, kZLoading, kTagLoading);
}

void IAPCallBack::ReleaseLoadingLayer() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (eng::Node* overlay = scene->getChildByTag(kTagLoading)) overlay->removeFromParent();
}

bool IAPCallBack::isLoadingLayerUp() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    return scene && scene->getChildByTag(kTagLoading) != nullptr;
}

void IAPCallBack::setIAPCallBack(eng::Ref* target, Callback callback) {
    target_ = callback ? target : nullptr;
    callback_ = target ? std::move(callback) : Callback();
}

void IAPCallBack::setIAPStr(const std::string& productId, int price, const std::string& productName) {
    productId_ = productId;
    price_ = price;
    productName_ = productName;
}

void IAPCallBack::startIAP() {
    if (S_IsIAP && !started_) {
        // Another purchase is running: this request is dropped without a call back. The overlay
        // normally makes this impossible; after the give-up the player learns why nothing opens.
        if (!isLoadingLayerUp()) MapText::toast("shop_text3CH");
        removeFromParent();
        return;
    }
    started_ = true;
    S_IsIAP = true;
    CreateLoadingLayer();
    if (!target_ || !callback_) status_ = 2;
    if (status_ == 0) HostBridge::DoBilling(productId_, static_cast<double>(price_), productName_);
    schedule(&IAPCallBack::scheduleCheckIAP);
}

void IAPCallBack::scheduleCheckIAP(float dt) {
    if (status_ != 0) {
        finish();
        return;
    }
    status_ = HostBridge::GetBillingStatus();
    if (status_ != 0 || gaveUp_) return;
    waited_ += dt;
    if (waited_ >= kGiveUpSeconds) {
        gaveUp_ = true;
        ReleaseLoadingLayer();
        MapText::toast("shop_text3CH");
    }
}

void IAPCallBack::finish() {
    unschedule(&IAPCallBack::scheduleCheckIAP);
    eng::RefPtr<IAPCallBack> self(this);  // the call back and the removal must not end us midway
    Callback callback = std::move(callback_);
    eng::RefPtr<eng::Ref> target = std::move(target_);
    if (callback) callback(this);
    removeFromParent();
    if (!gaveUp_) ReleaseLoadingLayer();
}
