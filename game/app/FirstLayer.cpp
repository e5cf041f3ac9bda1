/*
 * Builds the title page and leads from it to the world map. The constructor loads the animation
 * files, init lays out scenery, mascots, logo and start button, and onEnter starts the music and
 * watches for changes of the visible area. Pressing start posts ChangeLayerMsg with the first
 * map's page ID, and the back key asks the host to exit. Everything drawn to the design size sits
 * in one front node, while the scenery and the button follow the real screen edges.
 */
#include "game/app/FirstLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/bridge/HostBridge.h"
#include "game/ui/IAPCallBack.h"
#include "game/ui/BaseButton.h"

namespace {

const char* const kAnimationFiles[] = {"first2/ani_startgame.ExportJson", "first2/ani_0.ExportJson",
                                       "first2/ani_1.ExportJson",         "first2/ani_2.ExportJson",
                                       "first2/ani_3.ExportJson",         "first2/ani_4.ExportJson"};

// Creates an armature and starts its movement named after it with "_0" added: "ani_1" plays
// "ani_1_0". The file describing the armature must already be registered, which the constructor
// does.
eng::Armature* playing(const std::string& name) {
    eng::Armature* a = eng::Armature::create(name);
    a->getAnimation()->play(name + "_0");
    a->getAnimation()->setMovementEventCallFunc([](eng::Armature*, eng::MovementEventType, const std::string&) {});
    return a;
}

}  // namespace

FirstLayer* FirstLayer::create() {
    auto* p = new FirstLayer();
    // On success the autorelease pool takes over the reference from new, so the caller must add
    // the page to a parent to keep it. On failure that reference is dropped at once.
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

FirstLayer::FirstLayer() {
    // Done in the constructor so that the data is there when init creates the armatures; the
    // destructor removes the same list.
    for (const char* f : kAnimationFiles) eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(f);
}

FirstLayer::~FirstLayer() {
    for (const char* f : kAnimationFiles) eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(f);
}

bool FirstLayer::init() {
    if (!eng::Layer::init()) return false;
    auto* director = eng::Director::getInstance();
    const eng::Size vs = director->getVisibleSize();
    const eng::Vec2 vo = director->getVisibleOrigin();

    // The scenery covers the visible area; the mascots and the logo keep their design size in
    // the band the title was drawn for (centred on tall screens, whole on wide ones).
    eng::Size bs(720, 1280);
    // If the picture cannot be loaded, bs keeps 720 x 1280 and the rest is still laid out around
    // that size.
    if ((bg_ = eng::Sprite::create("first2/start_bg.png"))) {
        bs = bg_->getContentSize();
        bg_->setAnchorPoint(eng::Vec2(0.5f, 0.f));
        addChild(bg_);
        placeScenery();
    }
    auto* front = eng::Node::create();
    front->setContentSize(bs);
    front->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    const float designHeight = director->getWinSize().height;
    // Half of the extra height goes below the front node: with 1160 visible and a window height of
    // 960 it is raised by 100. On a shorter screen max gives 0, so it stands on the bottom edge.
    front->setPosition(vs.width / 2 + vo.x, vo.y + std::max(0.f, vs.height - designHeight) / 2);
    addChild(front);
    const float cx = bs.width / 2, cy = bs.height / 2;

    // Two of the four mascots, drawn without repetition.
    std::vector<std::string> mascots = {"ani_1", "ani_2", "ani_3", "ani_4"};
    // Far enough in that each mascot, with what it holds, is whole on the narrowest screen.
    const eng::Vec2 spots[2] = {{cx - 205, cy - 80}, {cx + 200, cy + 60}};
    for (const eng::Vec2& at : spots) {
        // The index is drawn from the names still left, four and then three, and the erase below
        // keeps a mascot from appearing twice. Spots must not outnumber names, or the remainder
        // would be taken by zero.
        const std::size_t i = static_cast<std::size_t>(eng::Random::next() % mascots.size());
        eng::Armature* m = playing(mascots[i]);
        mascots.erase(mascots.begin() + static_cast<long>(i));
        m->setPosition(at);
        m->setScale(0.7f);
        front->addChild(m);
    }
    eng::Armature* hero = playing("ani_0");
    hero->setPosition(cx, cy - 10);
    front->addChild(hero);

    if (eng::Sprite* s = eng::Sprite::create("first2/first_0.png")) {
        s->setAnchorPoint(eng::Vec2(0, 1));
        s->setPosition(0, cy + 191);
        front->addChild(s);
    }
    if (eng::Sprite* light = eng::Sprite::create("first2/light_0.png")) {
        light->setAnchorPoint(eng::Vec2(0, 1));
        light->setPosition(0, 2 * cy);
        front->addChild(light);
        // Two pictures, light_0 and light_1, alternate every 0.3 seconds for as long as the page
        // lives.
        auto* frames = eng::Animation::create();
        frames->setDelayPerUnit(0.3f);
        for (int i = 0; i < 2; ++i) frames->addSpriteFrameWithFileName("first2/light_" + std::to_string(i) + ".png");
        light->runAction(eng::RepeatForever::create(eng::Animate::create(frames)));
    }
    if (eng::Sprite* logo = eng::Sprite::create("first2/pairburst.png")) {
        logo->setPosition(327.5f, 725.5f);
        front->addChild(logo);
    }

    const eng::Vec2 startAt(vs.width / 2 + vo.x, vo.y + 150);
    if (BaseButton* start = BaseButton::create("startgame_btn.png", false)) {
        start->setID(0);
        start->setTouchEvent(this, &FirstLayer::pressBtn);
        start->setPosition(startAt);
        // The button is fully transparent and only takes the touch; what the player sees is the
        // ani_startgame armature at the same point, one z level higher. Both are tied to the
        // bottom edge so they move together.
        start->setOpacity(0);
        addChild(start);
        edges_.add(start, EdgeFollower::kBottom);
    }
    eng::Armature* look = playing("ani_startgame");
    look->setPosition(startAt);
    addChild(look, 1);
    edges_.add(look, EdgeFollower::kBottom);

    // Needed for keyBackClicked to be called.
    setKeypadEnabled(true);
    return true;
}

void FirstLayer::placeScenery() {
    if (!bg_) return;
    auto* director = eng::Director::getInstance();
    const eng::Size vs = director->getVisibleSize();
    const eng::Vec2 vo = director->getVisibleOrigin();
    const eng::Size bs = bg_->getContentSize();
    bg_->setPosition(vs.width / 2 + vo.x, vo.y);
    // The scale starts at 1 and takes the larger of the two ratios, so the picture is never shrunk
    // and leaves no gap. For a 720 x 1280 picture, a visible area of 800 x 1280 gives 1.11 and one
    // of 640 x 1400 gives about 1.09.
    float scale = 1.f;
    if (bs.width > 0 && vs.width > bs.width) scale = std::max(scale, vs.width / bs.width);
    if (bs.height > 0 && vs.height > bs.height) scale = std::max(scale, vs.height / bs.height);
    bg_->setScale(scale);
}

// The title's music plays while the title is on the screen.
void FirstLayer::onEnter() {
    eng::Layer::onEnter();
    GameSound::playBgSound("sound/main_bgmusic.mp3");
    // The callback holds this layer's pointer, so onExit has to remove it before the page goes.
    eng::NotificationCenter::getInstance()->addObserver(
        this,
        [this](eng::Ref*) {
            placeScenery();
            edges_.follow();
        },
        eng::Director::kVisibleAreaChanged);
}

void FirstLayer::onExit() {
    if (auto* nc = eng::NotificationCenter::existing()) nc->removeObserver(this, eng::Director::kVisibleAreaChanged);
    GameSound::stopBgSound();
    eng::Layer::onExit();
}

void FirstLayer::pressBtn(BaseButton* button) {
    if (!button || button->getID() != 0) return;
    // Cleared before the message is posted: the button stays on screen while the loading cover
    // fades in, and a second press would otherwise ask for a second page change.
    button->setTouchEvent(nullptr, BaseButton::Callback());
    eng::NotificationCenter::getInstance()->postNotification(Msg::ChangeLayerMsg, eng::Integer::create(idOf(PageID::FirstMap)));
    HostBridge::GoogleHideIcon();
}

void FirstLayer::keyBackClicked() {
    if (IAPCallBack::isLoadingLayerUp()) return;  // a purchase is waiting for the store
    HostBridge::GoogleExitGame();
}
