/*
 * Hosts the whole run: one content node for the current page, with the quest tracker, currency
 * bar, touch sparkle, logo and covers as siblings at their own z levels. A normal start shows the
 * logo, decodes pictures behind it, loads the level data and enters the title; a start with a
 * level set goes straight to that level. From then on messages drive it: ChangeLayerMsg brings up
 * a LoadingLayer that swaps the page, and others play the button sound or place the host's icon.
 * The scene owns the RunState that pages share.
 */
#include "game/app/GameScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "game/app/ContentStages.h"
#include "game/core/GameSound.h"
#include "game/core/GameIds.h"
#include "game/app/TouchScreenAni.h"
#include "game/app/LoadingLayer.h"
#include "game/core/MsgNames.h"
#include "game/core/NodeClass.h"
#include "game/app/PageFactory.h"
#include "game/bridge/HostBridge.h"
#include "game/daily/DailyQuestBackLayer.h"
#include "game/data/GlobalData.h"
#include "game/rules/board/LevelSetup.h"
#include "game/map/ItemsLayer.h"
#include "game/rules/map/TenLvRules.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/core/RunState.h"

namespace {

// Kept outside any scene because setStart has to be called before the scene is created; init reads
// it once.
GameScene::Start& startSettings() {
    static GameScene::Start start;
    return start;
}

constexpr char kRegularLevels[] = "game/ovix_CN.json";
constexpr int kPageLevel = idOf(PageID::Level);

}  // namespace

bool GameScene::isFurniture(const eng::Node* child) {
    // Compared by class name, so renaming one of these classes means changing its string here too.
    const std::string name = NodeClass::nameOf(child);
    return name == "DailyQuestBackLayer" || name == "ItemsLayer" || name == "TouchScreenAni";
}

void GameScene::setStart(const Start& start) { startSettings() = start; }

// Installed before init runs, because init and the pages it builds go through RunState::current().
GameScene::GameScene() { RunState::install(&run_); }

GameScene::~GameScene() {
    // Uninstalled only while it is still the current one, so a scene destroyed after a newer one
    // was created does not take the newer state away.
    if (&RunState::current() == &run_) RunState::install(nullptr);
}

bool GameScene::init() {
    if (!eng::Scene::init()) return false;
    const Start& start = startSettings();
    // A given seed makes the run's random draws repeatable; otherwise the clock makes them differ
    // between runs.
    eng::Random::seed(start.seed ? *start.seed : eng::Clock::now());

    auto* director = eng::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();

    // Created before the start is chosen below, since startAtLevel adds its page to this node.
    contentNode_ = eng::Node::create();
    addChild(contentNode_, kZContent);
    addChild(DailyQuestBackLayer::create(), 0);  // the day's quests and play time, for the whole run
    if (ItemsLayer* bar = ItemsLayer::create()) {
        bar->setVisible(false);
        addChild(bar, kZItems);
    }

    // The logo shows both when no level was asked for and when startAtLevel refuses the one given.
    if (!start.level || !startAtLevel(*start.level, start.tenLevel)) showLogo();
    schedule(&GameScene::scheduleSaveNotice, 0.5f);
    return true;
}

void GameScene::scheduleSaveNotice(float) {
    // A save that cannot be read or written is told to the player once, over whatever page
    // shows (not over the logo), not only written to the log.
    if (contentNode_->getChildrenCount() == 0) return;
    // Asked for only once a page is up, so a notice raised during the logo is still waiting when
    // the title appears.
    const std::string key = GlobalData::Instance()->takeSaveNotice();
    if (key.empty()) return;
    eng::Dictionary* texts = GlobalData::Instance()->getConfigDic()->dictForKey("text");
    // The configured text wins; if it is missing or empty, a built-in English sentence is used,
    // one for "saveUnreadable" and one for all other keys.
    std::string text = texts ? texts->stringForKey(key) : std::string();
    if (text.empty()) text = key == "saveUnreadable" ? "Your progress could not be read. Nothing will be saved."
                                                      : "Your progress could not be saved.";
    if (AlertMsgLayer* alert = AlertMsgLayer::create()) {
        alert->showMessage(text);
        addChild(alert, kZNotice);
    }
}

void GameScene::onEnter() {
    eng::Scene::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    // These callbacks hold the scene's pointer; onExit removes the same four, and a message added
    // here must be removed there as well.
    nc->addObserver(this, [this](eng::Ref* o) { waitChangeLayerMsg(o); }, Msg::ChangeLayerMsg);
    nc->addObserver(this, [this](eng::Ref* o) { waitBASE_BUTTON_SOUND_EFFECTMsg(o); },
                    Msg::BASE_BUTTON_SOUND_EFFECT);
    nc->addObserver(this, [this](eng::Ref* o) { waitShowOrHideIconMsg(o); }, Msg::ShowOrHideIconMsg);
    nc->addObserver(this, [this](eng::Ref*) { fitLogo(); }, eng::Director::kVisibleAreaChanged);
}

void GameScene::onExit() {
    auto* nc = eng::NotificationCenter::getInstance();
    nc->removeObserver(this, Msg::ChangeLayerMsg);
    nc->removeObserver(this, Msg::BASE_BUTTON_SOUND_EFFECT);
    nc->removeObserver(this, Msg::ShowOrHideIconMsg);
    nc->removeObserver(this, eng::Director::kVisibleAreaChanged);
    eng::Scene::onExit();
}

void GameScene::showLogo(eng::Node* node) {
    if (node) node->removeFromParent();
    // Starts the preparation from nothing, so the logo can be shown again without leftovers from
    // an earlier list.
    toPrepare_.clear();
    prepared_ = 0;
    prepareEntries_.clear();
    for (const Json::Value& entry : GlobalData::Instance()->getConfigValue()["prepareDuringLogo"])
        if (entry.isString()) prepareEntries_.push_back(entry.asString());
    // With the content already there the list is made now. Otherwise folders might still be
    // incomplete, so waitToPrepare polls each frame and lists them later.
    if (ContentStages::arrived() >= ContentStages::kPlay) {
        listToPrepare();
        if (!toPrepare_.empty()) schedule(&GameScene::schedulePrepare, 0);
    } else if (!prepareEntries_.empty()) {
        schedule(&GameScene::waitToPrepare, 0);
    }
    auto* logo = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255));
    addChild(logo, kZLogo, kTagLogo);
    if (auto* mark = eng::Sprite::create("platform_android/logo.png")) {
        // The colour layer already starts at the visible origin: the centre in its own space.
        mark->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
        logo->addChild(mark);
    }
    // The data is loaded at 5 seconds and the title entered at 5.5, so loadLvData always precedes
    // enterGame. The last step receives the logo node itself, which enterGame removes.
    logo->runAction(eng::Sequence::create(
        eng::DelayTime::create(5.f),
        eng::CallFunc::create([this] { loadLvData(); }),
        eng::DelayTime::create(0.5f),
        eng::CallFuncN::create([this](eng::Node* n) { enterGame(n); })
    ));
}

void GameScene::listToPrepare() {
    auto picture = [](const std::string& name) {
        // The last four characters, compared case-sensitively: "map.png" counts, "map.PNG" does
        // not, and a bare ".png" is too short.
        const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
        return ext == ".png" || ext == ".jpg";
    };
    // Folders, or single pictures.
    for (const std::string& entry : prepareEntries_) {
        if (picture(entry)) {
            toPrepare_.push_back(entry);
            continue;
        }
        for (const std::string& name : eng::FileUtils::getInstance()->listFiles(entry))
            if (picture(name)) toPrepare_.push_back(name);
    }
}

void GameScene::waitToPrepare(float) {
    if (ContentStages::arrived() < ContentStages::kPlay) return;
    // Unscheduled before listing, so the entries are listed once and not again on the next frame.
    unschedule(&GameScene::waitToPrepare);
    listToPrepare();
    if (!toPrepare_.empty()) schedule(&GameScene::schedulePrepare, 0);
}

void GameScene::schedulePrepare(float) {
    // A few a frame: the logo keeps its 60 frames a second. In a browser one, so that no frame
    // holds up the page's own work for long.
    const std::size_t kPerFrame = ContentStages::staged() ? 1 : 6;
    auto* textures = eng::TextureCache::getInstance();
    // prepared_ is the index of the next picture and carries over between frames: 20 pictures at 6
    // a frame take four frames, 6, 6, 6 and 2.
    for (std::size_t n = 0; n < kPerFrame && prepared_ < toPrepare_.size(); ++n)
        textures->prepareImage(toPrepare_[prepared_++]);
    if (prepared_ < toPrepare_.size()) return;
    unschedule(&GameScene::schedulePrepare);
    // The list and the index must be reset together. picturesLeftToPrepare subtracts them as
    // unsigned numbers, so an empty list with an old index would give a huge count.
    toPrepare_.clear();
    prepared_ = 0;
}

void GameScene::fitLogo() {
    auto* director = eng::Director::getInstance();
    // Updated even when no logo is up, because showLogo centres its mark with the stored size.
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    eng::Node* logo = getChildByTag(kTagLogo);
    if (!logo) return;
    logo->setPosition(visibleOrigin_);
    logo->setContentSize(visibleSize_);
    for (eng::Node* mark : logo->getChildren()) mark->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
}

void GameScene::loadLvData() {
    GlobalData* data = GlobalData::Instance();
    // The name has to be set before the read that uses it. Level 1 is only the starting value;
    // startAtLevel overwrites it afterwards.
    data->setGameDataFileName(kRegularLevels);
    data->readGameJsonData();
    RunState::current().level = 1;
}

void GameScene::enterGame(eng::Node* logo) {
    if (logo) logo->removeFromParent();
    // The first title page goes straight in, with no cover; the page ID stays as it was.
    if (eng::Node* title = PageFactory::build(1)) contentNode_->addChild(title);
    addTouchSparkle();
    // Placement 1 is the title's. Later visits to the title get the same message from
    // LoadingLayer::removeSelf, but this first one has no cover to send it.
    eng::NotificationCenter::getInstance()->postNotification(Msg::ShowOrHideIconMsg, eng::Integer::create(1));
}

bool GameScene::startAtLevel(int level, bool tenLevel) {
    loadLvData();
    GlobalData* data = GlobalData::Instance();
    // Set after loadLvData, which resets the level to 1. The tenLevel flag must also be set before
    // the check below, since it picks the level document that is searched.
    RunState::current().level = level;
    RunState::current().tenLevel = tenLevel;
    if (tenLevel) {
        // The running challenge's file, or the first challenge file when none runs.
        std::string file = TenLvRules::savedFile(data->saveDocument(), data->getConfigValue());
        if (file.empty()) file = TenLvRules::pickFile(data->getConfigValue(), 0);
        if (!data->readTenLvGameData("", file)) eng::log("error : no ten-level file for level %d", level);
    }
    if (!LevelSetup::hasLevel(data->getCurLevelDocValue(RunState::current().tenLevel), level)) {
        // Opening it would be an empty board won at once, and that win saved.
        const int count = LevelSetup::levelCount(data->getCurLevelDocValue(RunState::current().tenLevel));
        // Reads, for example, "level 900 is not in the loaded level set (1-300)", or ends in "(no
        // levels loaded)" when the count is 0.
        std::string why = std::string(tenLevel ? "ten-level " : "") + "level " + std::to_string(level) +
                          " is not in the loaded level set (" +
                          (count > 0 ? "1-" + std::to_string(count) : std::string("no levels loaded")) + ")";
        eng::log("error : %s", why.c_str());
        // Takes back what was set above, so the normal start that follows begins at level 1 of the
        // regular set.
        RunState::current().level = 1;
        RunState::current().tenLevel = false;
        if (startSettings().refused) startSettings().refused(why);
        return false;
    }
    // Set before the page is built, as LoadingLayer::changeLayer does, so code run during the
    // build sees the right page ID.
    RunState::current().pageID = kPageLevel;
    if (eng::Node* page = PageFactory::build(kPageLevel)) contentNode_->addChild(page);
    addTouchSparkle();  // quiet during the level, there for the pages after it
    return true;
}

void GameScene::addTouchSparkle() {
    // The tag marks the one sparkle; both ways into the game may call this without adding a
    // second.
    if (getChildByTag(kTagTouchSparkle)) return;
    if (TouchScreenAni* sparkle = TouchScreenAni::create()) addChild(sparkle, kZTouchSparkle, kTagTouchSparkle);
}

void GameScene::waitChangeLayerMsg(eng::Ref* pageID) {
    auto* cover = LoadingLayer::create();
    if (!cover) return;
    // The cover gets the content node and does the swap itself, once it has faded in. The old page
    // stays in place until then.
    cover->setLoadingPageID(eng::toInt(pageID), contentNode_);
    addChild(cover, kZCover);
}

void GameScene::waitBASE_BUTTON_SOUND_EFFECTMsg(eng::Ref*) { GameSound::playEffect("sound/uibutton.mp3", false); }

void GameScene::waitShowOrHideIconMsg(eng::Ref* placement) {
    const int w = HostBridge::GetScreenWidth();
    const int h = HostBridge::GetScreenHeight();
    // The fallback of -1 matches no case, so a message without a usable number leaves the icon as
    // it is.
    switch (eng::toInt(placement, -1)) {
        case 0: HostBridge::GoogleHideIcon(); break;
        case 1: {  // title page
            // Sizes are a share of the screen width, cut to whole numbers. For 1080 x 1920, s is
            // 199, x is 99 + 5 = 104 and the last value is 104 + 960 = 1064.
            const int s = static_cast<int>(w * 0.185);
            const int x = s / 2 + 5;
            HostBridge::GoogleShowIcon(s, s, x, x + h / 2);
            break;
        }
        case 2: {  // world map, once the lucky-spin tutorial is through
            eng::Dictionary* guide = GlobalData::Instance()->getDataJsonDic()->dictForKey("guide");
            // Leaves without hiding, so an icon placed earlier is not touched.
            if (!guide || guide->intForKey("luckSpinGude") != 2) break;
            const int s = static_cast<int>(w * 0.14);
            // Measured from the right edge here: with a width of 1080, s is 151 and x is 1080 - 75
            // - 5 = 1000.
            HostBridge::GoogleShowIcon(s, s, w - s / 2 - 5, h - 330);
            break;
        }
        case 3: {  // ten-level map
            const int s = static_cast<int>(w * 0.15);
            const int x = s / 2 + 5;
            HostBridge::GoogleShowIcon(s, s, x, x + h / 2 + 50);
            break;
        }
        case 4: {
            const int s = static_cast<int>(w * 0.185);
            const int x = s / 2 + 5;
            HostBridge::GoogleShowIcon(s, s, x, x);
            break;
        }
        default: break;
    }
}
