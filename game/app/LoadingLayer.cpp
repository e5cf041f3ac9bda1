/*
 * Covers the screen while one page is replaced by another. onEnter silences and clears what
 * belonged to the old page, and setLoadingPageID fades a picture in and starts the change. When
 * all content has arrived, one action sequence runs it to the end; otherwise changeWhenReady polls
 * until the page's content is there and then runs the second half. changeLayer swaps the page
 * under the opaque picture, and removeSelf brings back banner and icon for the new page before the
 * cover goes.
 */
#include "game/app/LoadingLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/ContentStages.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/GameIds.h"
#include "game/app/PageFactory.h"
#include "game/bridge/HostBridge.h"
#include "game/core/Post.h"
#include "game/data/GlobalData.h"
#include "game/core/RunState.h"

namespace {

constexpr int kTagShop = idOf(SceneTag::Shop);
constexpr int kTagFeatureGuide = idOf(SceneTag::FeatureGuide);
constexpr char kAnimationFile[] = "loading/loading_ani.ExportJson";

void removeSceneChildByTag(int tag) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // There may be no running scene yet, and a missing child is simply skipped.
    if (!scene) return;
    if (eng::Node* child = scene->getChildByTag(tag)) child->removeFromParent();
}

}  // namespace

// Registered here so that the armature can be created later in setLoadingPageID.
LoadingLayer::LoadingLayer() { eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kAnimationFile); }

LoadingLayer::~LoadingLayer() = default;

// The page change starts when the cover comes up: the old page falls silent, the bar, the shop
// and a feature tour go, and what no page uses any more is let go of.
void LoadingLayer::onEnter() {
    BaseDialogLayer::onEnter();
    GameSound::stop();
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(false));
    removeSceneChildByTag(kTagShop);
    eng::TextureCache::getInstance()->removeUnusedTextures();
    post(Msg::LoadingLayerMsg);
    removeSceneChildByTag(kTagFeatureGuide);
}

// A cover taken away while it waits for pictures waits no more.
void LoadingLayer::onExit() {
    // waiting_ is true exactly while waitForContent is scheduled and tellWaiting(true) has not
    // been answered by false. The three change together, here and in changeWhenReady.
    if (waiting_) {
        waiting_ = false;
        unschedule(&LoadingLayer::waitForContent);
        ContentStages::tellWaiting(false);
    }
    BaseDialogLayer::onExit();
}

bool LoadingLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    setColor(eng::Color3B{10, 10, 10});
    setOpacity(100);
    // Repeats one tick later the hiding that onEnter posts, so a bar shown again in between is
    // hidden too.
    scheduleOnce(&LoadingLayer::delayHideItems, 0.f);
    setTouchPriority(kTouchPriority);
    // Banner and icon are down while the cover is up; removeSelf restores those the new page has.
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
    if (bg) {
        // Stored before coverWithPicture, which works on picture_.
        picture_ = bg;
        bg->setAnchorPoint(eng::Vec2(0, 0));
        coverWithPicture();
        bg->setOpacity(0);
        addChild(bg);
    }
    // The sequence drives the change, so it runs on a node that always exists.
    driver_ = bg ? static_cast<eng::Node*>(bg) : static_cast<eng::Node*>(this);
    const bool allThere = ContentStages::arrived() >= ContentStages::kAll;
    // At least one second, whatever the host reports: 0 gives 1 and 3 gives 3.
    const float hold = static_cast<float>(std::max(1, HostBridge::GetNativeTime()));
    if (allThere) {
        // The swap comes at 0.4 seconds, when the picture is fully opaque and hides it. With a
        // hold of 1 the picture starts to fade at 1.4 and the cover is gone at 1.7.
        driver_->runAction(eng::Sequence::create(
            eng::FadeTo::create(0.3f, 255),
            eng::DelayTime::create(0.1f),
            eng::CallFunc::create([this] { changeLayer(); }),
            eng::DelayTime::create(hold),
            eng::FadeTo::create(0.3f, 0),
            eng::CallFunc::create([this] { removeSelf(); })
        ));
    } else {
        // Only the first half: how long the content will take is not known, so changeWhenReady
        // adds the hold and the fade-out after the swap.
        driver_->runAction(eng::Sequence::create(
            eng::FadeTo::create(0.3f, 255),
            eng::DelayTime::create(0.1f),
            eng::CallFunc::create([this] { changeWhenReady(); })
        ));
    }

    if (auto* ani = eng::Armature::create("loading_ani")) {
        // The cover starts at the visible origin, so its own space is the visible area's.
        ani->setPosition(visibleSize_.width / 2, visibleSize_.height / 2 + 200);
        ani->getAnimation()->play("loading_ani_0");
        ani->getAnimation()->setMovementEventCallFunc([](eng::Armature*, eng::MovementEventType, const std::string&) {});
        addChild(ani);
        animation_ = ani;
        // Counts from now and not from the swap, so with a hold of 1 the animation is gone at 1.3
        // seconds, just before the picture starts to fade.
        if (allThere) ani->runAction(eng::Sequence::create(eng::DelayTime::create(hold), eng::FadeOut::create(0.3f)));
    }

    const int w = HostBridge::GetScreenWidth();
    const int h = HostBridge::GetScreenHeight();
    // Nine tenths of the width, centred: a width of 1000 gives 900 x 750 at x = 50, with the
    // middle of the screen height as the last value.
    const int adW = static_cast<int>(w * 0.9);
    const int adH = static_cast<int>(adW * 0.834);
    HostBridge::GoogleShowNative(adW, adH, (w - adW) / 2, h / 2);
}

void LoadingLayer::changeWhenReady() {
    // Reached first from the action sequence and then every frame through waitForContent. The host
    // is told of the wait only on the first unready pass.
    if (!ContentStages::readyFor(pageID_, RunState::current().level, RunState::current().tenLevel)) {
        // The page's pictures are still on their way: the cover stays up until they are here.
        if (!waiting_) {
            waiting_ = true;
            ContentStages::tellWaiting(true);
            schedule(&LoadingLayer::waitForContent, 0);
        }
        return;
    }
    if (waiting_) {
        waiting_ = false;
        // Has to stop before the change; if the polling went on, each frame would build the page
        // again and start another fade-out.
        unschedule(&LoadingLayer::waitForContent);
        ContentStages::tellWaiting(false);
    }
    changeLayer();
    const float hold = static_cast<float>(std::max(1, HostBridge::GetNativeTime()));
    driver_->runAction(eng::Sequence::create(
        eng::DelayTime::create(hold),
        eng::FadeTo::create(0.3f, 0),
        eng::CallFunc::create([this] { removeSelf(); })
    ));
    if (animation_) animation_->runAction(eng::Sequence::create(eng::DelayTime::create(hold), eng::FadeOut::create(0.3f)));
}

void LoadingLayer::waitForContent(float) { changeWhenReady(); }

void LoadingLayer::changeLayer() {
    if (!contentNode_) return;
    // The old page is removed before the new one is built, so the two are never in the content
    // node together. If no page is built, the node stays empty.
    contentNode_->removeAllChildren();
    RunState::current().pageID = pageID_;
    if (eng::Node* page = PageFactory::build(pageID_)) contentNode_->addChild(page);
}

void LoadingLayer::removeSelf() {
    HostBridge::GoogleHideNative();
    // GameScene::waitShowOrHideIconMsg receives these numbers and works out the icon's size and
    // place.
    auto icon = [](int placement) { post(Msg::ShowOrHideIconMsg, eng::Integer::create(placement)); };
    switch (pageID_) {
        case idOf(PageID::Title):
            icon(1);
            HostBridge::GoogleShowBanner(0);
            break;
        case idOf(PageID::FirstMap):
        case idOf(PageID::Map):
            icon(2);
            HostBridge::GoogleShowBanner(0);
            break;
        // The level page gets the banner but no icon, so the one hidden in init stays hidden.
        case idOf(PageID::Level): HostBridge::GoogleShowBanner(0); break;
        case idOf(PageID::TenLevel):
            HostBridge::GoogleShowBanner(0);
            icon(3);
            break;
        default: break;
    }
    // Last, because it can release the cover, and no member may be used after that.
    removeFromParent();
}

void LoadingLayer::coverWithPicture() {
    picture_->setPosition(0, 0);
    const eng::Size s = picture_->getContentSize();
    if (s.width > 0 && s.height > 0) {
        // Each axis is scaled on its own, so the picture fills the area exactly but may be
        // stretched: 640 x 960 on 640 x 1280 gives 1 and 1.33. The size check above avoids
        // dividing by zero.
        picture_->setScaleX(visibleSize_.width / s.width);
        picture_->setScaleY(visibleSize_.height / s.height);
    }
}

void LoadingLayer::visibleAreaChanged(const eng::Vec2& centreShift) {
    BaseDialogLayer::visibleAreaChanged(centreShift);
    // picture_ stays null when the picture could not be loaded, and then there is nothing to
    // refit.
    if (picture_) coverWithPicture();
}
