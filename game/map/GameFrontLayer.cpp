/*
 * Runs the level map page: a scrolling column of map cells, the side menu over it, and the dialogs
 * both lead to. init builds the column from the config and the save, then the buttons, and a first
 * timer decides what greets the player. onEnter and onExit bracket music, observers and the dump
 * section. Menu items carry an integer ID that pressMenuBtn switches on, while two repeating
 * timers refresh dots, locks and the countdown from the save. RunState links this page with the
 * level pages: effectLv asks for a start dialog and tenLevel tells which mode is being played.
 */
#include "game/map/GameFrontLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableViewCell.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/DumpSections.h"
#include "game/core/Post.h"
#include "game/core/ScreenProbe.h"
#include "game/bridge/HostBridge.h"
#include "game/data/DocSchema.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/ui/SaveChanges.h"
#include "game/data/Data.h"
#include "game/data/GlobalData.h"
#include "game/rules/daily/LuckySpinRules.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/rules/map/PowerRules.h"
#include "game/rules/map/LevelRecords.h"
#include "game/rules/level/ItemRules.h"
#include "game/rules/board/LevelSetup.h"
#include "game/core/JsonRead.h"
#include "game/map/GameLevelBar.h"
#include "game/map/MapColumn.h"
#include "game/ui/MapText.h"
#include "game/map/StartLayer.h"
#include "game/map/TenLvPrepareLayer.h"
#include "game/rules/daily/LuckySpinRules.h"
#include "game/rules/daily/QuestRules.h"
#include "game/rules/map/TenLvRules.h"
#include "game/rules/map/VideoCoinRules.h"
#include "game/map/UnlockChapterLayer.h"
#include "game/ui/BaseDialogLayer.h"
#include "game/ui/Dialogs.h"
#include "game/ui/IAPCallBack.h"
#include "game/ui/PlayVideoADCallBck.h"
#include "game/ui/PointStr.h"
#include "game/ui/SaveChanges.h"
#include "game/core/RunState.h"

namespace Key = DocSchema::Save;

namespace {

const char* const kDecorations[] = {"1-1", "1-2", "1-3", "1-4", "2-1", "2-2", "2-3", "3-1", "3-2", "3-3", "3-4",
                                    "4-1", "4-2", "4-3", "5-1", "5-2", "5-3", "6-1", "6-2", "6-3", "7-1", "7-2"};
const char* const kAnimations[] = {"front2/ani_lv-effect.ExportJson", "front2/ani_lv-unlock.ExportJson",
                                   "front2/ani_special-gift.ExportJson"};
constexpr char kUnlockFrames[] = "front2/ani_unlockLv_pack.plist";
const char* const kLateAnimations[] = {"front2/ovix_ani-family.ExportJson", "new/ani_viewad_coins.ExportJson"};

// The key names both the folder and the file: "1-1" gives "front2/map_ani/1-1/ani_1-1.ExportJson".
std::string decorationFile(const char* key) {
    return std::string("front2/map_ani/") + key + "/ani_" + key + ".ExportJson";
}

// Reads a guide's progress from the save, with 0 for a save that has no guide section. Callers
// compare it with 2, the value at which the feature counts as open.
int guideValue(const char* key) {
    eng::Dictionary* guide = GlobalData::Instance()->getDataJsonDic()->dictForKey("guide");
    return guide ? guide->intForKey(key) : 0;
}

// Darkens the node it is given and returns that same node, so the caller must pass one made for
// the purpose. Null goes straight through.
eng::Node* tintedCopy(eng::Node* n) {
    if (n) n->setColor(eng::Color3B{166, 166, 166});
    return n;
}

// Scripted runs press the map's menu items by their ID.
const bool kMenuProbe = [] {
    // Registered during static initialization, before any map exists. It answers with an ID only
    // for an enabled item on the running scene that carries an integer; the climb through the
    // parents then keeps out menu items of other pages.
    ScreenProbe::addPressable([](eng::Node* node) -> std::optional<int> {
        auto* item = dynamic_cast<eng::MenuItemSprite*>(node);
        if (!item || !item->isRunning() || !item->isEnabled()) return std::nullopt;
        auto* id = dynamic_cast<eng::Integer*>(item->getUserObject());
        if (!id) return std::nullopt;
        for (eng::Node* p = item->getParent(); p; p = p->getParent())
            if (dynamic_cast<GameFrontLayer*>(p)) return id->getValue();
        return std::nullopt;
    });
    return true;
}();

}  // namespace

// Points to the first map still alive. One built while another exists does not replace it, and the
// destructor clears the pointer only for the object it belongs to.
GameFrontLayer* GameFrontLayer::m_instance = nullptr;

// Called from the constructor so that the armatures are known before init builds cells and buttons
// with them. Whatever is added here must also be removed in unloadRes, which the destructor calls.
void GameFrontLayer::loadRes() {
    auto* m = eng::ArmatureDataManager::getInstance();
    for (const char* k : kDecorations) m->addArmatureFileInfo(decorationFile(k));
    for (const char* f : kAnimations) m->addArmatureFileInfo(f);
    m->addSpriteFrameFromFile(kUnlockFrames);
    for (const char* f : kLateAnimations) m->addArmatureFileInfo(f);
}

void GameFrontLayer::unloadRes() {
    auto* m = eng::ArmatureDataManager::getInstance();
    for (const char* k : kDecorations) m->removeArmatureFileInfo(decorationFile(k));
    for (const char* f : kAnimations) m->removeArmatureFileInfo(f);
    m->removeSpriteFrameFromFile(kUnlockFrames);
    for (const char* f : kLateAnimations) m->removeArmatureFileInfo(f);
}

GameFrontLayer* GameFrontLayer::create() {
    auto* p = new GameFrontLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // The object was not handed to the autorelease pool, so its one reference is dropped here and
    // the destructor unloads the resources.
    p->release();
    return nullptr;
}

GameFrontLayer::GameFrontLayer() {
    if (!m_instance) m_instance = this;
    loadRes();
}

GameFrontLayer::~GameFrontLayer() {
    if (m_instance == this) m_instance = nullptr;
    unloadRes();
}

bool GameFrontLayer::init() {
    if (!eng::Layer::init()) return false;
    auto* director = eng::Director::getInstance();
    // The column and the buttons are both placed from these two values, so they must be read
    // before either is built.
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    SaveChanges::apply(
        LuckySpinRules::cleanLuckySpinData(GlobalData::Instance()->getDataJsonValue(), eng::Clock::now()));
    showTableView();
    addBtns();
    setKeypadEnabled(true);
    // Even with no delay this runs from the scheduler rather than inside init, when the page has
    // no parent yet to show dialogs on.
    scheduleOnce(&GameFrontLayer::delayPostLayer, 0.f);
    return true;
}

// The map's music, its currency bar and the end of any video asked for elsewhere come with the
// page going on the screen; they stop when it leaves, not when the object is freed.
void GameFrontLayer::onEnter() {
    eng::Layer::onEnter();
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(true));
    GameSound::playBgSound("sound/main_bgmusic.mp3");
    post(Msg::RemovePlayVideoADCallBckMsg);
    // These lambdas hold a bare pointer to the page, so each registration here needs its removal
    // in onExit.
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, [this](eng::Ref* o) { waitChapterMsg(o); }, Msg::ChapterMsg);
    nc->addObserver(this, [this](eng::Ref* o) { waitRefreshItemsMsg(o); }, Msg::RefreshItemsMsg);
    nc->addObserver(this, [this](eng::Ref* o) { waitCloseRewardLayerMsg(o); }, Msg::CloseRewardLayerMsg);
    nc->addObserver(this, [this](eng::Ref*) { visibleAreaChanged(); }, eng::Director::kVisibleAreaChanged);
    // What the map shows beyond its buttons, for tests and bug reports.
    DumpSections::set("map", [this] {
        Json::Value m(Json::objectValue);
        m["luckySpinMarker"] = spinDot_ != nullptr && spinDot_->isVisible();
        m["tenLvTime"] = tenLvTimeText();
        return m;
    });
}

void GameFrontLayer::onExit() {
    auto* nc = eng::NotificationCenter::getInstance();
    nc->removeObserver(this, Msg::ChapterMsg);
    nc->removeObserver(this, Msg::RefreshItemsMsg);
    nc->removeObserver(this, Msg::CloseRewardLayerMsg);
    nc->removeObserver(this, eng::Director::kVisibleAreaChanged);
    // The section's callback captures this as well; an empty one replaces it before the page can
    // be freed.
    DumpSections::set("map", {});
    GameSound::stop();
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(false));
    post(Msg::RemovePlayVideoADCallBckMsg);
    eng::Layer::onExit();
}

// Refits the page after a change of screen size while keeping the same map point in the middle.
// That point is taken with the old height and scale, so it must be worked out before they are
// overwritten. With height 1000, offset -500 and scale 0.5 it is 2000; at height 1200 and scale
// 0.6 the new offset is 600 - 1200 = -600.
void GameFrontLayer::visibleAreaChanged() {
    auto* director = eng::Director::getInstance();
    edges_.follow();
    if (!tableView_) return;
    // The map point in the middle of the screen, in picture units from the column's foot.
    const float middle = (visibleSize_.height / 2 - tableView_->getContentOffset().y) / mapScale_;
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    mapScale_ = MapColumn::scale(srcSize_.width);
    cellHeight_ = srcSize_.height * mapScale_;
    tableView_->setViewSize(visibleSize_);
    tableView_->setPosition(visibleOrigin_);
    // The cells are rebuilt at the new scale first; the offset set below refers to their new
    // heights.
    tableView_->reloadData();
    // The lowest offset shows the column's top at the screen's top, and 0 shows its foot at the
    // bottom. For a column shorter than the screen, low is above 0 and the outer min brings the
    // result back to 0.
    const float low = visibleSize_.height - static_cast<float>(cells_.size()) * cellHeight_;
    const float y = visibleSize_.height / 2 - middle * mapScale_;
    tableView_->setContentOffset(eng::Vec2(0, std::min(0.f, std::max(low, y))), false);
}

// ---- the map column ---------------------------------------------------------------------------

void GameFrontLayer::showTableView() {
    // Turns the map config into one list of level records per cell, finds the level to scroll to,
    // and creates the table. Without a config, a saved level section or any levels the table is
    // still created, with no cells.
    GlobalData* data = GlobalData::Instance();
    eng::Dictionary* map = data->getConfigDic()->dictForKey("map");
    eng::Array* idCount = map ? map->arrayForKey("idCount") : nullptr;
    srcSize_ = map ? eng::Size(PointStr::stringToPosition(map->stringForKey("srcSize")).x,
                               PointStr::stringToPosition(map->stringForKey("srcSize")).y)
                   : eng::Size();
    // The scale comes from the picture's width, and the cell's height follows it, so the
    // proportions are kept.
    mapScale_ = MapColumn::scale(srcSize_.width);
    cellHeight_ = srcSize_.height * mapScale_;

    eng::Dictionary* saved = data->getDataJsonDic()->dictForKey("level");
    const int total = LevelSetup::levelCount(data->getGameJsonValue());
    if (map && idCount && saved && total > 0) {
        int first = 1;
        // Levels are numbered on through the cells: counts of 20 and 15 give map_1 levels 1 to 20
        // and map_2 levels 21 to 35. The total is tested where a cell begins, so a cell that
        // starts within it keeps its full count of records.
        for (std::size_t i = 0; i < idCount->count() && first <= total; ++i) {
            const std::string key = "map_" + std::to_string(i + 1);
            eng::Dictionary* cell = map->dictForKey(key);
            const int n = idCount->intAt(i);
            if (!cell || n <= 0) {
                eng::log("map: cell %s is missing", key.c_str());
                // A gap ends the column here. The numbers of later levels depend on this cell's
                // count, so going on could give them the wrong ones.
                break;
            }
            eng::Dictionary* positions = cell->dictForKey("position");
            MapCell records;
            for (int k = 1; k <= n; ++k) {
                LevelRecord r;
                r.position = positions ? positions->stringForKey(std::to_string(k)) : "";
                r.image = cell->stringForKey("img");
                r.level = first + k - 1;
                r.cellKey = key;
                // Each match replaces the one before, so the highest level whose star count is
                // exactly 0 becomes the frontier. If none matches, frontierLv_ stays as it was and
                // the opening position below falls back to the centred cell.
                if (LevelRecords::getLvStarCount(data->saveDocument(), r.level) == 0) {
                    frontierLv_ = r.level;
                    frontierCell_ = static_cast<int>(i);
                    // Config positions count down from the picture's top, whereas the column is
                    // measured from its foot. In a picture 1136 high, y 1000 becomes 136.
                    frontierY_ = srcSize_.height - PointStr::stringToPosition(r.position).y;
                }
                records.push_back(r);
            }
            cells_.push_back(std::move(records));
            first += n;
        }
    }

    // The table asks this object for its cells during reloadData, so cells_, cellHeight_ and
    // mapScale_ must be final by now.
    tableView_ = eng::TableView::create(this, visibleSize_);
    tableView_->setDelegate(this);
    tableView_->setPosition(visibleOrigin_);  // the view covers the visible area, not the design area
    tableView_->reloadData();
    // The frontier's own button is centred, within the column's bounds: centring its whole cell
    // can leave the button off screen (level 1 sits near the foot of a cell taller than the
    // screen). With no frontier, cell 0 is centred.
    float y = -(frontierCell_ * cellHeight_) - (cellHeight_ - visibleSize_.height) / 2;
    if (frontierLv_ > 0) {
        // Take a screen 1000 high, cells of 1500, scale 0.75 and a frontier at 400 in cell 1: y is
        // 500 - (1500 + 300) = -1300. A frontier at 100 in cell 0 would give 425, which the clamp
        // turns into 0 so that no empty space shows under the map.
        y = visibleSize_.height / 2 - (frontierCell_ * cellHeight_ + frontierY_ * mapScale_);
        const float low = visibleSize_.height - static_cast<float>(cells_.size()) * cellHeight_;
        y = std::min(0.f, std::max(low, y));
    }
    tableView_->setContentOffset(eng::Vec2(0, y), false);
    addChild(tableView_);
    schedule(&GameFrontLayer::scheduCheckViewP);
}

// Every cell has the same height; the offset sums here and in visibleAreaChanged multiply by it
// and would drift with mixed heights.
eng::Size GameFrontLayer::cellSizeForTable(eng::TableView*) { return eng::Size(visibleSize_.width, cellHeight_); }

unsigned GameFrontLayer::numberOfCellsInTableView(eng::TableView*) { return static_cast<unsigned>(cells_.size()); }

eng::TableViewCell* GameFrontLayer::tableCellAtIndex(eng::TableView*, unsigned idx) {
    auto* cell = eng::TableViewCell::create();
    // An index past the end gets a blank cell, because the table needs an object back.
    if (idx >= cells_.size()) return cell;
    GameLevelBar* bar = GameLevelBar::create(srcSize_);
    // The bar is laid out in picture units and scaled as a whole, so level positions need no
    // conversion of their own.
    bar->showInfo(cells_[idx], static_cast<int>(idx));
    bar->setAnchorPoint(eng::Vec2(0, 0));
    bar->setScale(mapScale_);
    MapColumn::place(cell, bar, srcSize_, visibleSize_.width, cells_[idx].empty() ? "" : cells_[idx].front().image);
    // Lower cells are drawn over the ones above them: of five cells, cell 0 gets order 5 and cell
    // 4 gets order 1.
    cell->setZOrder(static_cast<int>(cells_.size() - idx));
    return cell;
}

// Holds the column within its ends while it scrolls. With a screen of 1000 and three cells of 1500
// the range is -3500 to 0, so an offset of 20 is set to 0 and one of -3600 to -3500.
void GameFrontLayer::scheduCheckViewP(float) {
    eng::Vec2 offset = tableView_->getContentOffset();
    const float low = visibleSize_.height - static_cast<float>(cells_.size()) * cellHeight_;
    if (offset.y > 0 || offset.y < low) {
        // Running actions and the table's own timers are stopped first, or they could carry the
        // column past the end again.
        tableView_->stopAllActions();
        tableView_->unscheduleAllSelectors();
        offset.y = offset.y > 0 ? 0.f : low;
        tableView_->setContentOffset(offset, false);
    }
    // Copied out on each call, so other code can read the map's position without reaching the
    // table.
    RunState::current().tableViewOffset = tableView_->getContentOffset();
}

// ---- arrival ----------------------------------------------------------------------------------

void GameFrontLayer::delayPostLayer(float) {
    // A check-in dialog takes precedence over a waiting level. That level can still be started
    // afterwards, when CloseRewardLayerMsg arrives.
    if (Dialogs::open(DialogID::CheckIn, {.parent = this, .z = 10})) return;
    if (RunState::current().effectLv != 0) {
        // An invisible dialog layer is laid over the page, above the buttons at 5 and the dialogs
        // at 10, until scheduStartGame takes it away by its tag.
        auto* blocker = BaseDialogLayer::create();
        blocker->setOpacity(0);
        addChild(blocker, 15, kTagBlocker);
        scheduleOnce(&GameFrontLayer::scheduStartGame, 0.5f);
    }
}

// The message is not acted on directly but through a short timer; together with the next one, the
// start dialog comes about 0.4 seconds after a reward closes.
void GameFrontLayer::waitCloseRewardLayerMsg(eng::Ref*) { scheduleOnce(&GameFrontLayer::delayPostLayer_0, 0.1f); }

void GameFrontLayer::delayPostLayer_0(float) {
    if (RunState::current().effectLv == 0) return;
    auto* blocker = BaseDialogLayer::create();
    blocker->setOpacity(0);
    addChild(blocker, 15, kTagBlocker);
    scheduleOnce(&GameFrontLayer::scheduStartGame, 0.3f);
}

void GameFrontLayer::scheduStartGame(float) {
    // The blocker goes before any of the early returns below, otherwise a cancelled start would
    // leave it lying over the map.
    if (eng::Node* blocker = getChildByTag(kTagBlocker)) blocker->removeFromParent();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // By the time the timer fires the player may be in the shop, or the start dialog may already
    // be up; a second one is not opened over either. The shop is looked up on the scene, the start
    // dialog on this page.
    if (scene && scene->getChildByTag(kTagShop)) return;
    if (getChildByTag(kTagStartLayer)) return;
    GlobalData* data = GlobalData::Instance();
    if (LevelRecords::isCloseLvBtn(data->saveDocument(), data->getConfigValue(), RunState::current().level))
        return;
    openStartLayer();
}

void GameFrontLayer::openStartLayer() {
    // A level opened from the map is an ordinary one. A flag left over from ten-level play would
    // send the pause dialog's replay to the other page.
    RunState::current().tenLevel = false;
    if (StartLayer* start = StartLayer::create()) addChild(start, 5, kTagStartLayer);
}

// The message carries a level number. Only a level listed under specialLv in the config has stars,
// a price and a name to show, so for others nothing happens.
void GameFrontLayer::waitChapterMsg(eng::Ref* level) {
    const int lv = eng::toInt(level);
    eng::Dictionary* map = GlobalData::Instance()->getConfigDic()->dictForKey("map");
    eng::Dictionary* special = map ? map->dictForKey("specialLv") : nullptr;
    eng::Dictionary* entry = special ? special->dictForKey(std::to_string(lv)) : nullptr;
    if (!entry) return;
    if (UnlockChapterLayer* dialog = UnlockChapterLayer::create()) {
        dialog->showInfo(lv, entry->intForKey("star"), entry->intForKey("price"), entry->stringForKey("name"));
        addChild(dialog, 10);
    }
}

bool GameFrontLayer::videoPlaying() const { return PlayVideoADCallBck::isPlayingFor(this); }

void GameFrontLayer::keyBackClicked() {
    // The back key leaves for the title page, but not while one of these is up, since the page
    // change would take this page from under it.
    if (Dialogs::isOpen(DialogID::LuckySpin) || Dialogs::isOpen(DialogID::Shop) || videoPlaying() ||
        IAPCallBack::isLoadingLayerUp())
        return;
    post(Msg::ChangeLayerMsg, eng::Integer::create(idOf(PageID::Title)));
}

// ---- side menu --------------------------------------------------------------------------------

eng::MenuItemSprite* GameFrontLayer::menuItem(const char* image, int id, eng::Vec2 anchor, eng::Vec2 at,
                                              float scale) {
    // Two sprites are made from one picture because a node can have a single parent, and the
    // selected one is darkened.
    eng::Sprite* normal = eng::Sprite::create(image);
    eng::Sprite* selected = eng::Sprite::create(image);
    tintedCopy(selected);
    auto* item = eng::MenuItemSprite::create(normal, selected, [this](eng::Ref* s) { pressMenuBtn(s); });
    // The ID is kept twice: on the item, where pressMenuBtn and the scripted runs read it, and as
    // the key in menuItems_ for lookups. Adding the item to a menu is left to the caller.
    item->setUserObject(eng::Integer::create(id));
    item->setAnchorPoint(anchor);
    item->setPosition(at);
    item->setScale(scale);
    menuItems_[id] = item;
    return item;
}

// Finds an item by the ID it was created with. The settings button therefore stays under 6 even
// while it carries 7, and the video button, built without menuItem, is not found.
eng::Node* GameFrontLayer::getMenuItem(int id) const {
    auto it = menuItems_.find(id);
    return it != menuItems_.end() ? it->second : nullptr;
}

// Builds the side menus from the corners of the visible area and registers their items with
// edges_, so that they move when that area changes. The refresh timers start last, as they work on
// the dots, locks and items made here.
void GameFrontLayer::addBtns() {
    const float ox = visibleOrigin_.x, oy = visibleOrigin_.y, W = visibleSize_.width, H = visibleSize_.height;
    auto* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(-1);
    addChild(menu, 5);

    // Makes a hidden dot that pulses between opacity 100 and 255 at the item's upper right corner.
    // Null comes back when the picture is missing, and the code that shows the dots checks for it.
    auto redDot = [](eng::Node* item) -> eng::Node* {
        eng::Sprite* dot = eng::Sprite::create("front2/alert_0.png");
        if (!dot) return nullptr;
        dot->setPosition(item->getContentSize().width, item->getContentSize().height);
        dot->setVisible(false);
        dot->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(0.5f, 100), eng::FadeTo::create(0.5f, 255))));
        item->addChild(dot, 1, kTagRedDot);
        return dot;
    };
    auto* mission = menuItem("front2/mission_btn.png", 2, {0, 0}, {ox + 5, oy + H - 250});
    missionDot_ = redDot(mission);
    auto* spin = menuItem("front2/luckySpin_btn.png", 5, {0, 0}, {ox + 5, oy + H - 370});
    spinDot_ = redDot(spin);
    auto* tenLv = menuItem("front2/tenLv_btn.png", 3, {0, 0}, {ox + 5, oy + H - 490});
    tenLvDot_ = redDot(tenLv);
    tenLvPlate_ = eng::Sprite::create("front2/tenLv_cd_bg.png");
    if (tenLvPlate_) {
        // Wider than the button, which sits at the screen's edge: the plate starts under the
        // button's left side rather than its middle, so no digit is cut off.
        tenLvPlate_->setAnchorPoint(eng::Vec2(0.f, 1.f));
        tenLvPlate_->setPosition(0, -3);
        tenLvPlate_->setVisible(false);
        tenLv->addChild(tenLvPlate_);
        tenLvLabel_ = eng::LabelBMFont::create("00:00:00", "front2/tenLv_cd_font.fnt");
        if (tenLvLabel_) {
            const eng::Size plate = tenLvPlate_->getContentSize();
            // Fits the longest text with 8 to spare on each side, never above 0.9. On a plate 130
            // wide, a label of 120 stays at 0.9 while one of 150 shrinks to 0.76. The floor of 1
            // avoids a division by zero for a label without width.
            tenLvLabel_->setScale(std::min(0.9f, (plate.width - 16) / std::max(1.f, tenLvLabel_->getContentSize().width)));
            tenLvLabel_->setPosition(plate.width / 2, plate.height / 2);
            tenLvPlate_->addChild(tenLvLabel_);
        }
    }
    spinLock_ = lockMark(spin);
    tenLvLock_ = lockMark(tenLv);
    auto videoLook = [] {
        eng::Armature* a = eng::Armature::create("ani_viewad_coins");
        a->setScale(0.8f);
        a->getAnimation()->play("ani_viewad_coins_0");
        return a;
    };
    eng::Armature* video = videoLook();
    // Both looks are armatures, so menuItem cannot make this button; the ID that pressMenuBtn
    // needs is set by hand below.
    auto* videoItem = eng::MenuItemSprite::create(video, tintedCopy(videoLook()), [this](eng::Ref* s) { pressMenuBtn(s); });
    videoItem->setUserObject(eng::Integer::create(15));
    videoItem->setAnchorPoint(eng::Vec2(1, 0));
    // In line with the buttons under it, whole on the screen.
    videoItem->setPosition(ox + W - 5, oy + H - 250);
    auto* more = menuItem("new/moregames_btn.png", 16, {1, 0}, {ox + W - 5, oy + H - 360}, 0.8f);
    // A host without other games to show, or without interstitials, has no button for them.
    more->setVisible(HostBridge::offers(HostMethod::GoogleShowMoreGame));
    interstitialItem_ = menuItem("new/new_btn.png", 17, {1, 0}, {ox + W - 5, oy + H - 490}, 0.8f);
    // Stands in the same place as the interstitial button. scheduCheckIsAlert shows at most one of
    // the two, so they do not cover each other.
    powerScrollItem_ = menuItem("front2/30min.png", 14, {1, 0}, {ox + W - 5, oy + H - 490});
    powerScrollItem_->setVisible(false);
    auto* shop = menuItem("front2/shop_btn.png", 4, {1, 0}, {ox + W - 5, oy + H - 620}, 0.8f);
    for (eng::Node* n : {static_cast<eng::Node*>(shop), static_cast<eng::Node*>(mission), static_cast<eng::Node*>(spin),
                         static_cast<eng::Node*>(tenLv), static_cast<eng::Node*>(videoItem),
                         static_cast<eng::Node*>(more), static_cast<eng::Node*>(interstitialItem_),
                         static_cast<eng::Node*>(powerScrollItem_)})
        menu->addChild(n);
    // The flags name the screen edges each item keeps its distance from; an item added to a menu
    // but not here would stay behind after a resize.
    for (eng::Node* n : {static_cast<eng::Node*>(mission), static_cast<eng::Node*>(spin), static_cast<eng::Node*>(tenLv)})
        edges_.add(n, EdgeFollower::kLeft | EdgeFollower::kTop);
    for (eng::Node* n : {static_cast<eng::Node*>(shop), static_cast<eng::Node*>(videoItem), static_cast<eng::Node*>(more),
                         static_cast<eng::Node*>(interstitialItem_), static_cast<eng::Node*>(powerScrollItem_)})
        edges_.add(n, EdgeFollower::kRight | EdgeFollower::kTop);

    auto* menu2 = eng::Menu::create();
    menu2->setPosition(0, 0);
    menu2->setTouchPriority(-1);
    addChild(menu2, 5);
    eng::MenuItemSprite* settingsItem = menuItem("front2/setting_btn.png", 6, {0, 0}, {ox, oy + 120});
    menu2->addChild(settingsItem);
    edges_.add(settingsItem, EdgeFollower::kLeft | EdgeFollower::kBottom);

    addBtns_0();
    schedule(&GameFrontLayer::scheduTenLvCD);
    schedule(&GameFrontLayer::scheduCheckIsAlert, 2.f);
    // Both are also called once directly, so locks, dots and the countdown are right from the
    // start instead of after the first interval.
    scheduTenLvCD(0);
    scheduCheckIsAlert(0);
}

// Builds the fold-out settings panel, which starts at scale 0 and is opened by button 6. Its width
// follows the number of slots the host supports: three give 100 * 3 + 2 * 20 = 340, with the
// buttons centred at 70, 170 and 270.
void GameFrontLayer::addBtns_0() {
    struct Slot {
        const char* image;
        int id;
        bool shown;
    };
    // Share, rate and leaderboard only where the host has them; the sound switch always.
    const bool on = eng::UserDefault::getInstance()->getBoolForKey("BGM", true);
    const Slot slots[4] = {{"front2/share_btn.png", 10, HostBridge::offers(HostMethod::GoogleShare)},
                           {"front2/like_btn.png", 11, HostBridge::offers(HostMethod::GoogleLike)},
                           {"front2/lb_btn.png", 12, HostBridge::offers(HostMethod::GoogleLB)},
                           {on ? "front2/sound_btn_0.png" : "front2/sound_btn_1.png", 13, true}};
    int shown = 0;
    for (const Slot& s : slots) shown += s.shown ? 1 : 0;
    constexpr float kPitch = 100, kMargin = 20;
    auto* panel = eng::Scale9Sprite::create("front2/btns_bg_1.png");
    // Without the background settings_ stays null, and pressing the settings button then changes
    // nothing.
    if (!panel) return;
    // Stretched between its rounded ends.
    const eng::Size art = panel->getOriginalSize();
    // Only a strip 2 wide in the middle is stretched, which leaves the round ends in shape at any
    // width.
    panel->setCapInsets(eng::Rect(art.width / 2 - 1, 0, 2, art.height));
    panel->setPreferredSize(eng::Size(kPitch * shown + 2 * kMargin, art.height));
    settings_ = panel;
    settings_->setAnchorPoint(eng::Vec2(0, 0));
    settings_->setPosition(visibleOrigin_.x + 60, visibleOrigin_.y + 145);
    settings_->setScale(0);
    addChild(settings_, 5);
    edges_.add(settings_, EdgeFollower::kLeft | EdgeFollower::kBottom);
    auto* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(-1);
    settings_->addChild(menu);
    const float y = settings_->getContentSize().height / 2;
    float x = kMargin + kPitch / 2;
    for (const Slot& s : slots) {
        // A slot that is not shown does not advance x, so the remaining buttons close up without
        // gaps.
        if (!s.shown) continue;
        auto* item = menuItem(s.image, s.id, {0.5f, 0.5f}, {x, y});
        menu->addChild(item);
        if (s.id == 13) soundItem_ = item;
        x += kPitch;
    }
}

// Handles the presses of all the page's menu items. The ID is read from the item at the time of
// the press, which lets the settings button change its meaning between opening and closing.
void GameFrontLayer::pressMenuBtn(eng::Ref* sender) {
    GameSound::playEffect("sound/uibutton.mp3", false);
    auto* item = dynamic_cast<eng::MenuItemSprite*>(sender);
    if (!item) return;
    GlobalData* data = GlobalData::Instance();
    const int id = eng::toInt(item->getUserObject());
    switch (id) {
        case 2:
            Dialogs::open(DialogID::DailyQuests, {.parent = this, .z = 10});
            break;
        case 3:
            // A closed feature answers with a toast. With a challenge already running the page
            // changes at once; otherwise the preparation dialog comes first. The guide message
            // goes out in all three cases.
            if (!tenLvOpen())
                MapText::toast("alert13");
            else if (TenLvRules::isUsingScrollTenLv(data->saveDocument(), eng::Clock::now()))
                post(Msg::ChangeLayerMsg, eng::Integer::create(idOf(PageID::TenLevel)));
            else if (TenLvPrepareLayer* entry = TenLvPrepareLayer::create())
                addChild(entry, 10);
            post(Msg::TenLvGuideBtnMsg, eng::Integer::create(4));
            break;
        case 4: Dialogs::open(DialogID::Shop, {.name = "gems", .shop = Dialogs::ShopMode::Replace}); break;
        case 5:
            if (!(guideValue("luckSpinGude") == 2 || RunState::current().luckySpinGuideOpen)) {
                MapText::toast("alert15");
                // Unlike the ten-level button, a closed lucky spin stops here and posts no guide
                // message.
                break;
            }
            Dialogs::open(DialogID::LuckySpin, {.parent = this, .z = 10});
            post(Msg::LuckySpinGuideBtnMsg, eng::Integer::create(4));
            break;
        case 6:
        case 7:
            if (!settings_) break;
            // A quick second press would otherwise leave the opening and closing animations
            // pulling at the same scale.
            settings_->stopAllActions();
            settings_->runAction(eng::EaseBackInOut::create(eng::ScaleTo::create(0.3f, id == 6 ? 1.f : 0.f)));
            // Swaps the ID on the item, so the next press does the opposite.
            item->setUserObject(eng::Integer::create(id == 6 ? 7 : 6));
            break;
        case 10:
            eng::log("---*** share ***---");
            HostBridge::GoogleShare();
            break;
        case 11:
            eng::log("---*** like ***---");
            HostBridge::GoogleLike();
            break;
        case 12:
            eng::log("---*** lb ***---");
            HostBridge::GoogleLB();
            break;
        case 13: {
            auto* settings = eng::UserDefault::getInstance();
            // This is the same stored switch that the pause dialog flips, with on as the default,
            // so both places agree.
            const bool on = !settings->getBoolForKey("BGM", true);
            settings->setBoolForKey("BGM", on);
            settings->flush();
            const char* image = on ? "front2/sound_btn_0.png" : "front2/sound_btn_1.png";
            // Both pictures are replaced, or the button would show its former state while held
            // down.
            item->setNormalImage(eng::Sprite::create(image));
            item->setSelectedImage(tintedCopy(eng::Sprite::create(image)));
            GameSound::setBgSoundVolume(on ? 1.f : 0.f);
            GameSound::setEffectVolume(on ? 1.f : 0.f);
            break;
        }
        case 14:
            Dialogs::open(DialogID::BuffPower, {.parent = this, .z = 10});
            break;
        case 15: {
            // One video at a time, so one watched video pays once.
            if (PlayVideoADCallBck::isPlaying()) break;
            if (HostBridge::GetVideoADStatus() != 1) {
                MapText::toast("alert17");
                break;
            }
            if (PlayVideoADCallBck* flow = PlayVideoADCallBck::CreateIAPCallBack()) {
                // The callback is in place before playback starts, so even an immediate result
                // reaches playVideoADCallBck.
                flow->setCallBack(this, &GameFrontLayer::playVideoADCallBck);
                flow->startPlayAD();
            }
            break;
        }
        case 16: HostBridge::GoogleShowMoreGame(); break;
        case 17: HostBridge::GoogleShowInterstitial(0, 0); break;
        default: break;
    }
}

void GameFrontLayer::playVideoADCallBck(PlayVideoADCallBck* flow) {
    GlobalData* data = GlobalData::Instance();
    // Only play status 1 pays; a missing flow or any other status ends without a credit.
    if (!flow || flow->getPlayStatus() != 1) return;
    // The coins are the player's the moment the video is watched; only the reveal waits.
    const VideoCoinRules::Credit credit = VideoCoinRules::credit(data->getDataJsonValue(), data->getConfigValue());
    // Kept for delayPostGift, which runs later and has just this member to tell it the amount.
    videoCoins_ = credit.coins;
    SaveChanges::apply(credit.change);
    scheduleOnce(&GameFrontLayer::delayPostGift, 0.3f);
}

void GameFrontLayer::delayPostGift(float) {
    // Only the reveal is left: the coins were credited when the video ended.
    GlobalData* data = GlobalData::Instance();
    // Describes the reward as the reveal layer takes it: a list of dictionaries with count,
    // picture and name, here with a single entry for the coins.
    auto* reward = eng::Dictionary::create();
    reward->setObject(eng::Integer::create(videoCoins_), "count");
    reward->setObject(
        eng::String::create(ItemCatalog::getItemsInfoByType(data->getConfigValue(), RewardType::Coin, "img")),
        "img");
    reward->setObject(eng::String::create(ItemCatalog::getItemsInfoByType(data->getConfigValue(),
                                                                          RewardType::Coin, "itemName")),
                      "itemName");
    auto* rewards = eng::Array::create();
    rewards->addObject(reward);
    if (ShowItemsGiftLayer* reveal = ShowItemsGiftLayer::create()) {
        reveal->showReward(rewards, this, false);
        addChild(reveal, 10);
    }
    // Sent even when the reveal could not be created, because the balance has changed in either
    // case.
    post(Msg::RefreshItemsMsg);
}

// ---- timers -----------------------------------------------------------------------------------

void GameFrontLayer::scheduCheckIsAlert(float) {
    // Runs every 2 seconds and derives the dots and the two shared-place buttons afresh from the
    // save and the host, so a change made elsewhere shows up without a message.
    GlobalData* data = GlobalData::Instance();
    if (missionDot_) missionDot_->setVisible(QuestRules::checkIsAlert(data->saveDocument()));
    // The dot asks for a finished guide, although the button itself also works while the guide is
    // open. It then calls for a waiting free turn or a video that is ready.
    if (spinDot_)
        spinDot_->setVisible(guideValue("luckSpinGude") == 2 &&
                             (LuckySpinRules::freeTurnWaiting(data->saveDocument()) || HostBridge::GetVideoADStatus() == 1));
    if (tenLvDot_) tenLvDot_->setVisible(tenLvWaiting());
    eng::Dictionary* items = data->getDataJsonDic()->dictForKey(Key::items);
    // The half-hour power button is offered when the player owns at least one scroll and none is
    // in effect.
    const bool offer = !PowerRules::isScrollPower(data->saveDocument(), eng::Clock::now()) && items &&
                       items->intForKey("scroll_power") > 0;
    if (powerScrollItem_) powerScrollItem_->setVisible(offer);
    // Takes the place back whenever the scroll is not offered, provided the host has
    // interstitials.
    if (interstitialItem_) interstitialItem_->setVisible(!offer && HostBridge::offers(HostMethod::GoogleShowInterstitial));
}

// Adds a hidden padlock 4 beyond the item's upper right corner, at order 2 so that it covers the
// red dot at order 1. Callers must accept null, which means that the picture or the item is
// missing.
eng::Node* GameFrontLayer::lockMark(eng::MenuItemSprite* item) {
    eng::Sprite* lock = eng::Sprite::create("front2/menu_lock.png");
    if (!lock || !item) return nullptr;
    lock->setAnchorPoint(eng::Vec2(1, 1));
    lock->setPosition(item->getContentSize().width + 4, item->getContentSize().height + 4);
    lock->setVisible(false);
    item->addChild(lock, 2);
    return lock;
}

// Brings the look of both features in line with the rules that pressMenuBtn applies. A condition
// changed in one place must change in the other, or a button would look open and still refuse.
void GameFrontLayer::refreshLocks() {
    const bool spinOpen = guideValue("luckSpinGude") == 2 || RunState::current().luckySpinGuideOpen;
    const std::pair<int, bool> features[] = {{5, spinOpen}, {3, tenLvOpen()}};
    for (const auto& [id, open] : features) {
        const auto found = menuItems_.find(id);
        eng::MenuItemSprite* item = found != menuItems_.end() ? found->second : nullptr;
        if (!item) continue;
        // A feature not reached yet looks it: greyed, with a lock; pressing it still explains why.
        if (eng::Node* normal = item->getNormalImage())
            normal->setColor(open ? eng::Color3B{255, 255, 255} : eng::Color3B{150, 150, 150});
        if (eng::Node* lock = id == 5 ? spinLock_ : tenLvLock_) lock->setVisible(!open);
    }
}

// Reports what the player sees, not the rule behind it: false for IDs other than 5 and 3, and also
// when the lock picture is missing.
bool GameFrontLayer::featureLooksLocked(int id) const {
    const eng::Node* lock = id == 5 ? spinLock_ : id == 3 ? tenLvLock_ : nullptr;
    return lock && lock->isVisible();
}

void GameFrontLayer::scheduTenLvCD(float) {
    // The locks come before the plate check, so they keep working when the countdown's picture
    // could not be loaded.
    refreshLocks();
    if (!tenLvPlate_) return;
    const auto left = TenLvRules::secondsLeft(GlobalData::Instance()->saveDocument(), eng::Clock::now());
    // An empty result means that no time is running, which hides the plate and leaves the label's
    // old text unread.
    tenLvPlate_->setVisible(left.has_value());
    if (left && tenLvLabel_) tenLvLabel_->setString(TenLvRules::formatLeft(*left));
}

bool GameFrontLayer::tenLvOpen() const {
    GlobalData* data = GlobalData::Instance();
    // Any one of three things opens the mode: a finished guide, a guide opened in this run, or a
    // challenge in progress. The last keeps a running challenge reachable whatever the guide says.
    return guideValue("TenLvGuide") == 2 || RunState::current().tenLvGuideOpen ||
           TenLvRules::isUsingScrollTenLv(data->saveDocument(), eng::Clock::now());
}

// Decides whether the ten-level dot calls the player. While the mode is closed it does not;
// otherwise the answer depends on whether a challenge is running.
bool GameFrontLayer::tenLvWaiting() const {
    if (!tenLvOpen()) return false;
    GlobalData* data = GlobalData::Instance();
    // A running challenge calls only when its gift bag waits to be opened.
    if (TenLvRules::isUsingScrollTenLv(data->saveDocument(), eng::Clock::now())) {
        const int last = LevelSetup::levelCount(data->getTenLvJsonValue());
        // One star on the last level is the sign that the bag waits. The last level is the number
        // of levels in the data, or 10 when the data gives none.
        return LevelRecords::getTenLvStarCount(data->saveDocument(), last > 0 ? last : 10) >= 1;
    }
    // With no challenge running, owning an entry scroll is reason enough.
    return ItemRules::getItemsCountByName(data->saveDocument(), "scroll_tenLv") > 0;
}

bool GameFrontLayer::tenLvDotShown() const { return tenLvDot_ && tenLvDot_->isVisible(); }

std::string GameFrontLayer::tenLvTimeText() const {
    // A hidden plate gives an empty text, so the dump does not report the placeholder or a
    // countdown that has ended.
    return tenLvPlate_ && tenLvPlate_->isVisible() && tenLvLabel_ ? tenLvLabel_->getString() : "";
}

bool GameFrontLayer::powerScrollShown() const { return powerScrollItem_ && powerScrollItem_->isVisible(); }
