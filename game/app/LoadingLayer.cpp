#include "game/app/LoadingLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/GameSound.h"
#include "game/app/MsgNames.h"
#include "game/app/PageFactory.h"
#include "game/bridge/HostBridge.h"
#include "game/data/GlobalData.h"

namespace {

constexpr int kTagShop = 10086;
constexpr int kTagFeatureGuide = 7202;

void post(const char* name, eng::Ref* payload = nullptr) {
    eng::NotificationCenter::getInstance()->postNotification(name, payload);
}

void removeSceneChildByTag(int tag) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (eng::Node* child = scene->getChildByTag(tag)) child->removeFromParent();
}

}  // namespace

LoadingLayer::LoadingLayer() {
    GameSound::stop();
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(false));
    removeSceneChildByTag(kTagShop);
    eng::TextureCache::getInstance()->removeUnusedTextures();
    post(Msg::LoadingLayerMsg);
}

LoadingLayer::~LoadingLayer() {}

bool LoadingLayer::init() {
    if (!eng::LayerColor::initWithColor(eng::Color4B(0, 0, 0, 0))) return false;
    GameSound::stop();
    setColor(eng::Color3B(10, 10, 10));
    setOpacity(100);
    auto* director = eng::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    removeSceneChildByTag(kTagFeatureGuide);
    scheduleOnce(&LoadingLayer::delayHideItems, 0.f);
    // Modal: it claims and swallows every touch that reaches its priority.
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    HostBridge::GoogleRemoveBanner();
    HostBridge::GoogleHideIcon();
    return true;
}

void LoadingLayer::delayHideItems(float) {
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(false));
    unschedule(&LoadingLayer::delayHideItems);
}

void LoadingLayer::setLoadingPageID(int pageID, eng::Node* contentNode) {
    pageID_ = pageID;
    contentNode_ = contentNode;

    auto* bg = eng::Sprite::create("loading/loading_bg.jpg");
    const int hold = std::max(1, HostBridge::GetNativeTime());
    if (bg) {
        bg->setAnchorPoint(eng::Vec2(0, 0));
        bg->setPosition(0, 0);
        const eng::Size s = bg->getContentSize();
        if (s.width > 0 && s.height > 0) {
            bg->setScaleX(visibleSize_.width / s.width);
            bg->setScaleY(visibleSize_.height / s.height);
        }
        bg->setOpacity(0);
        addChild(bg);
    }
    // The sequence drives the change, so it runs on a node that always exists.
    eng::Node* driver = bg ? static_cast<eng::Node*>(bg) : static_cast<eng::Node*>(this);
    driver->runAction(eng::Sequence::create(
        eng::FadeTo::create(0.3f, 255),
        eng::DelayTime::create(0.1f),
        eng::CallFunc::create([this] { changeLayer(); }),
        eng::DelayTime::create(static_cast<float>(hold)),
        eng::FadeTo::create(0.3f, 0),
        eng::CallFunc::create([this] { removeSelf(); })
    ));

    const int w = HostBridge::GetScreenWidth();
    const int h = HostBridge::GetScreenHeight();
    const int adW = static_cast<int>(w * 0.9);
    const int adH = static_cast<int>(adW * 0.834);
    HostBridge::GoogleShowNative(adW, adH, (w - adW) / 2, h / 2);
}

void LoadingLayer::changeLayer() {
    if (!contentNode_) return;
    contentNode_->removeAllChildren();
    GlobalData::Instance()->setPageID(pageID_);
    if (eng::Node* page = PageFactory::build(pageID_)) contentNode_->addChild(page);
}

void LoadingLayer::removeSelf() {
    HostBridge::GoogleHideNative();
    auto icon = [](int placement) { post(Msg::ShowOrHideIconMsg, eng::Integer::create(placement)); };
    switch (pageID_) {
        case 1:
            icon(1);
            HostBridge::GoogleShowBanner(0);
            break;
        case 2:
        case 3:
            icon(2);
            HostBridge::GoogleShowBanner(0);
            break;
        case 4: HostBridge::GoogleShowBanner(0); break;
        case 5:
            HostBridge::GoogleShowBanner(0);
            icon(3);
            break;
        default: break;
    }
    removeFromParent();
}
