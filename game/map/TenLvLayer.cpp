/*
 * Runs the page of a ten-level challenge from its entry to the way back to the world map. init
 * first makes sure that the save names a challenge whose levels can be loaded; only then does it
 * build the column, the exit, the countdown and perhaps the next start dialog. showTableView turns
 * config and star counts into cells_, which the table view callbacks read back whenever a cell is
 * wanted. The gift bag runs on TenBarMsg: step 1 plays the opening, whose end posts step 2, which
 * pays and reveals the rewards.
 */
#include "game/map/TenLvLayer.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableViewCell.h"
#include "game/core/GameIds.h"
#include "game/core/GameSound.h"
#include "game/core/MsgNames.h"
#include "game/core/Post.h"
#include "game/core/ScreenProbe.h"
#include "game/core/DumpSections.h"
#include "game/data/DocSchema.h"
#include "game/ui/ShowItemsGiftLayer.h"
#include "game/ui/SaveChanges.h"
#include "game/data/GlobalData.h"
#include "game/rules/daily/LuckySpinRules.h"
#include "game/rules/map/LevelRecords.h"
#include "game/rules/board/LevelSetup.h"
#include "game/core/JsonRead.h"
#include "game/ui/MapText.h"
#include "game/map/StartLayer.h"
#include "game/map/TenLvBar.h"
#include "game/map/MapColumn.h"
#include "game/rules/map/TenLvRules.h"
#include "game/ui/IAPCallBack.h"
#include "game/ui/AlertMsgLayer.h"
#include "game/ui/BaseDialogLayer.h"
#include "game/ui/Dialogs.h"
#include "game/ui/PointStr.h"
#include "game/ui/RewardRecords.h"
#include "game/ui/SaveChanges.h"
#include "game/core/RunState.h"

namespace Key = DocSchema::Save;

namespace {

// loadRes and unloadRes walk this same list, so a file added here is both registered and removed
// again.
const char* const kAnimations[] = {"tenLv/map_ani/ani_tenLv_map_ani_1.ExportJson",
                                   "tenLv/map_ani/ani_tenLv_map_ani_2.ExportJson",
                                   "tenLv/map_ani/ani_tenLv_gift_bag.ExportJson",
                                   "tenLv/map_ani/ani_tenLv_gift_open_bag.ExportJson",
                                   "tenLv/ani_tenLv_normal_effect.ExportJson",
                                   "tenLv/ani_tenLv_special_effect.ExportJson"};
// armatureCallBack compares the finished movement with the name action_func plays, so both must
// use kOpenBagMovement or the bag would never get to step 2.
constexpr char kOpenBag[] = "ani_tenLv_gift_open_bag";
constexpr char kOpenBagMovement[] = "ani_tenLv_gift_open_bag_0";
constexpr int kMapPage = idOf(PageID::Map);

// The world map is told to single out no level: the one just played here is a challenge level.
void backToMap() {
    // init reads effectLv as the level just played, so the zero also keeps the next visit to this
    // page from opening a start dialog, unless a level is played in between.
    RunState::current().effectLv = 0;
    post(Msg::ChangeLayerMsg, eng::Integer::create(kMapPage));
}

// Scripted runs press the page's exit by its ID.
const bool kMenuProbe = [] {
    // Registered during static initialisation; the bool is there only so that the lambda runs. A
    // node counts as pressable when it is a running, enabled menu item that carries an Integer.
    ScreenProbe::addPressable([](eng::Node* node) -> std::optional<int> {
        auto* item = dynamic_cast<eng::MenuItemSprite*>(node);
        if (!item || !item->isRunning() || !item->isEnabled()) return std::nullopt;
        auto* id = dynamic_cast<eng::Integer*>(item->getUserObject());
        if (!id) return std::nullopt;
        // The climb to a TenLvLayer ancestor keeps out menu items of other pages, whose IDs may be
        // the same small numbers.
        for (eng::Node* p = item->getParent(); p; p = p->getParent())
            if (dynamic_cast<TenLvLayer*>(p)) return id->getValue();
        return std::nullopt;
    });
    return true;
}();

}  // namespace

TenLvLayer* TenLvLayer::m_instance = nullptr;

void TenLvLayer::loadRes() {
    for (const char* f : kAnimations) eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(f);
}

void TenLvLayer::unloadRes() {
    for (const char* f : kAnimations) eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(f);
}

TenLvLayer* TenLvLayer::create() {
    auto* p = new TenLvLayer();
    // init succeeds even when there is no challenge to show, so a non-null result does not mean a
    // filled page; hasChallenge tells the two apart.
    if (p->init()) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

TenLvLayer::TenLvLayer() {
    m_instance = this;
    // Loading in the constructor pairs with unloading in the destructor, so the two stay balanced
    // even when init fails and create releases the page at once.
    loadRes();
}

TenLvLayer::~TenLvLayer() {
    // If a newer page was built before this one is freed, m_instance already points to the newer
    // one and must be left alone.
    if (m_instance == this) m_instance = nullptr;
    unloadRes();
}

// Has three ways to fail, and they treat the save differently. No file name: nothing to drop. A
// name the config does not know: the challenge is removed from the save. A known file that cannot
// be read: the save is kept, so a later visit can try again. All three request the world map
// before returning false.
bool TenLvLayer::readTenLvGameJsonData() {
    GlobalData* data = GlobalData::Instance();
    const Json::Value& record = JsonRead::member(data->saveDocument(), "tenLevel");
    const std::string named = JsonRead::stringOf(JsonRead::member(record, Key::fileName));
    if (named.empty()) {
        backToMap();
        return false;
    }
    if (!TenLvRules::isChallengeFile(data->getConfigValue(), named)) {
        eng::log("error : the save names %s, which is no challenge file; the challenge is dropped", named.c_str());
        SaveChanges::apply(TenLvRules::dropChallenge(data->getDataJsonValue()));
        backToMap();
        return false;
    }
    // Whatever another challenge left loaded is replaced: its levels are not this record's.
    const bool loaded =
        data->getTenLvFileName() == named && LevelSetup::levelCount(data->getTenLvJsonValue()) > 0;
    // A matching name alone is not enough: a store with the right name but no levels is read
    // again. The count is checked once more after reading, because a file can be read and still
    // hold no level.
    if (!loaded &&
        (!data->readTenLvGameData("", named) || LevelSetup::levelCount(data->getTenLvJsonValue()) < 1)) {
        eng::log("error : ten-level file %s cannot be read", named.c_str());
        backToMap();
        return false;
    }
    return true;
}

bool TenLvLayer::init() {
    if (!eng::Layer::init()) return false;
    GlobalData* data = GlobalData::Instance();
    SaveChanges::apply(LuckySpinRules::cleanLuckySpinData(data->getDataJsonValue(), eng::Clock::now()));
    auto* director = eng::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    // Enabled before the challenge is checked, so the back key answers on the empty page too.
    setKeypadEnabled(true);

    challenge_ = readTenLvGameJsonData();
    if (!challenge_) return true;  // an empty page: the world map is on its way
    // After the last level the next start dialog is due only while that level is still to win.
    // A challenge whose day has run out starts no more levels.
    const int played = RunState::current().effectLv;
    // With ten levels, coming back from level 4 opens the dialog; coming back from level 10 opens
    // it only if level 10 still has no star. For the time it counts whether secondsLeft gives a
    // result at all, not how large it is.
    const bool autoStart =
        played != 0 &&
        !(played >= lastLevel() && LevelRecords::getTenLvStarCount(data->saveDocument(), lastLevel()) >= 1) &&
        TenLvRules::secondsLeft(data->saveDocument(), eng::Clock::now());
    showTableView();
    addBtns();
    if (autoStart) {
        // An invisible layer lies over the page for the half second before the dialog, at z 15 and
        // so above the menu and the time plate at 5. scheduStartGame finds it by its tag and takes
        // it away.
        auto* blocker = BaseDialogLayer::create();
        blocker->setOpacity(0);
        addChild(blocker, 15, kTagBlocker);
        scheduleOnce(&TenLvLayer::scheduStartGame, 0.5f);
    }
    // A tour of the challenge started on the world map finishes here (the opener knows whether one is due).
    if (eng::Scene* scene = director->getRunningScene()) {
        // The target looks the page up through getInstance on each call instead of capturing this,
        // so after the page is gone it yields an empty box and not a dangling pointer.
        Dialogs::open(DialogID::TenLevelTourEnd, {.parent = scene,
                                                  .z = 20,
                                                  .tag = idOf(SceneTag::FeatureGuide),
                                                  .target = [] {
                                                      TenLvLayer* page = TenLvLayer::getInstance();
                                                      return page ? page->timeBox() : eng::Rect();
                                                  }});
    }
    return true;
}

// The challenge's music and the currency bar come with the page going on the screen and stop when
// it leaves, not when the object is freed. An empty page, the world map already on its way behind
// the cover, starts neither.
void TenLvLayer::onEnter() {
    eng::Layer::onEnter();
    if (challenge_) {
        GameSound::playBgSound("sound/bgm_stage_lovestory.mp3");
        post(Msg::ShowItemsLayerMsg, eng::Bool::create(true));
    }
    auto* nc = eng::NotificationCenter::getInstance();
    // Both observers capture this, so onExit has to remove each of them under the same name; one
    // added here needs its removal there.
    nc->addObserver(this, [this](eng::Ref* o) { waitTenBarMsg(o); }, Msg::TenBarMsg);
    nc->addObserver(this, [this](eng::Ref*) { visibleAreaChanged(); }, eng::Director::kVisibleAreaChanged);
    // The challenge page's map section, for tests and bug reports: the time left and the bag.
    DumpSections::set("map", [this] {
        Json::Value m(Json::objectValue);
        m["tenLvTime"] = timeText();
        // The order of the tests matters: opening_ is not reset after the payment, so paid_ has to
        // be asked first or a paid bag would still report as opening.
        m["giftBag"] =
            paid_      ? "paid"
            : opening_ ? "opening"
            : LevelRecords::getTenLvStarCount(GlobalData::Instance()->saveDocument(), lastLevel()) >= 1
                ? "ready"
                : "waiting";
        return m;
    });
}

void TenLvLayer::onExit() {
    auto* nc = eng::NotificationCenter::getInstance();
    nc->removeObserver(this, Msg::TenBarMsg);
    nc->removeObserver(this, eng::Director::kVisibleAreaChanged);
    // Setting an empty function drops the one from onEnter, which holds a pointer to this page.
    DumpSections::set("map", {});
    GameSound::stop();
    post(Msg::ShowItemsLayerMsg, eng::Bool::create(false));
    eng::Layer::onExit();
}

void TenLvLayer::visibleAreaChanged() {
    edges_.follow();
    // Without a challenge the table was never built, and there is nothing to lay out again.
    if (!tableView_) return;
    auto* director = eng::Director::getInstance();
    // The map point in the middle of the screen, in picture units from the column's foot, stays there.
    const float middle = (visibleSize_.height / 2 - tableView_->getContentOffset().y) / mapScale_;
    // The old size and scale went into the middle point above, so they may be overwritten only
    // from here on.
    visibleSize_ = director->getVisibleSize();
    visibleOrigin_ = director->getVisibleOrigin();
    mapScale_ = MapColumn::scale(srcSize_.width);
    cellHeight_ = srcSize_.height * mapScale_;
    tableView_->setViewSize(visibleSize_);
    tableView_->setPosition(visibleOrigin_);
    tableView_->reloadData();
    // The lowest offset allowed, at which the column's top meets the view's top: three cells of
    // 1000 in a view of 960 give 960 - 3000 = -2040. For a column shorter than the view low is
    // positive, and the outer min below then settles on 0.
    const float low = visibleSize_.height - static_cast<float>(cells_.size()) * cellHeight_;
    // Undoes the formula for the middle with the new values. With height 960, offset -480 and
    // scale 2 the middle was (480 + 480) / 2 = 480; if the height becomes 800 and the scale 1.5, y
    // is 400 - 720 = -320.
    const float y = visibleSize_.height / 2 - middle * mapScale_;
    tableView_->setContentOffset(eng::Vec2(0, std::min(0.f, std::max(low, y))), false);
}

// Box in world coordinates around the plate and its digits, or an empty one when the plate's
// picture did not load. The digits can widen it: a plate from x 100 to 300 and a label from 280 to
// 320 give a box from 100 to 320.
eng::Rect TenLvLayer::timeBox() const {
    if (!timePlate_) return {};
    const eng::Size p = timePlate_->getContentSize();
    eng::Rect box = timePlate_->nodeToWorldTransform().apply(eng::Rect(0, 0, p.width, p.height));
    if (timeLabel_) {
        const eng::Size l = timeLabel_->getContentSize();
        const eng::Rect t = timeLabel_->nodeToWorldTransform().apply(eng::Rect(0, 0, l.width, l.height));
        const float x0 = std::min(box.getMinX(), t.getMinX()), y0 = std::min(box.getMinY(), t.getMinY());
        box = eng::Rect(x0, y0, std::max(box.getMaxX(), t.getMaxX()) - x0, std::max(box.getMaxY(), t.getMaxY()) - y0);
    }
    return box;
}

int TenLvLayer::lastLevel() const {
    const int n = LevelSetup::levelCount(GlobalData::Instance()->getTenLvJsonValue());
    // The fallback keeps callers from comparing with level 0 when no levels are loaded.
    return n > 0 ? n : 10;
}

// ---- the map column ---------------------------------------------------------------------------

void TenLvLayer::showTableView() {
    // Fills cells_ with one entry for each picture, numbering the levels straight through: with an
    // idCount of 5 and 5, map_1 gets levels 1 to 5 and map_2 gets 6 to 10. On the way it notes
    // where the frontier level, the last level and the gift bag stand, so that the column can open
    // at the right place.
    GlobalData* data = GlobalData::Instance();
    eng::Dictionary* ten = data->getConfigDic()->dictForKey("ten_lv");
    eng::Array* idCount = ten ? ten->arrayForKey("idCount") : nullptr;
    const eng::Vec2 src = ten ? PointStr::stringToPosition(ten->stringForKey("srcSize")) : eng::Vec2();
    srcSize_ = eng::Size(src.x, src.y);
    mapScale_ = MapColumn::scale(srcSize_.width);
    cellHeight_ = srcSize_.height * mapScale_;

    const int total = LevelSetup::levelCount(data->getTenLvJsonValue());
    float lastY = 0.f, bagY = 0.f;
    int lastCell = 0, bagCell = -1;
    if (ten && idCount && total > 0) {
        int first = 1;
        for (std::size_t i = 0; i < idCount->count() && first <= total; ++i) {
            const std::string key = "map_" + std::to_string(i + 1);
            eng::Dictionary* cell = ten->dictForKey(key);
            const int n = idCount->intAt(i);
            // The loop stops here and does not skip: first would stay where it is, and the next
            // cell would take over this one's level numbers.
            if (!cell || n <= 0) {
                eng::log("ten-level map: cell %s is missing", key.c_str());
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
                // Config positions count down from the picture's top, while offsets count up from
                // its foot. In a picture 1000 high, a position of 300 becomes 700.
                const float y = srcSize_.height - PointStr::stringToPosition(r.position).y;
                // Zero stars means open but not won; a negative count means not opened yet and a
                // positive one means won. The frontier is therefore the level at exactly zero, the
                // last such level if there were several.
                if (LevelRecords::getTenLvStarCount(data->saveDocument(), r.level) == 0) {
                    frontierLv_ = r.level;
                    frontierCell_ = static_cast<int>(i);
                    frontierY_ = y;
                }
                // Kept as the place to open on when everything is won but no bag is found among
                // the decorations.
                if (r.level == total) {
                    lastCell = static_cast<int>(i);
                    lastY = y;
                }
                records.push_back(r);
            }
            // The gift bag stands on the road after the last level.
            if (eng::Dictionary* decorations = cell->dictForKey("ani"))
                for (const std::string& k : decorations->allKeys())
                    if (eng::Dictionary* d = decorations->dictForKey(k); d && d->intForKey("ani_type") == 3 && first + n > total) {
                        // Reached only in the cell that holds the last level. With two cells of
                        // five and ten levels, the first gives 1 + 5 = 6, not above 10, and the
                        // second gives 6 + 5 = 11, which is.
                        bagCell = static_cast<int>(i);
                        bagY = srcSize_.height - PointStr::stringToPosition(d->stringForKey("ani_p")).y;
                    }
            cells_.push_back(std::move(records));
            first += n;
        }
    }
    // With every level won the gift bag waits at the end of the road: the column opens on it.
    if (frontierLv_ == 0 && total > 0 && LevelRecords::getTenLvStarCount(data->saveDocument(), total) >= 1) {
        frontierLv_ = total;
        frontierCell_ = bagCell >= 0 ? bagCell : lastCell;
        frontierY_ = bagCell >= 0 ? bagY : lastY;
    }

    tableView_ = eng::TableView::create(this, visibleSize_);
    tableView_->setDelegate(this);
    tableView_->setPosition(visibleOrigin_);  // the view covers the visible area, not the design area
    tableView_->reloadData();
    // Used when there is no frontier: the middle of the first cell is put in the middle of the
    // view. A cell 1000 high in a view of 960 gives -20.
    float y = -(frontierCell_ * cellHeight_) - (cellHeight_ - visibleSize_.height) / 2;
    // Puts the frontier button at half the view's height. For cell 1 with cells 1000 high, a
    // scaled frontierY_ of 300 and a view of 960, y is 480 - 1300 = -820; the clamp below then
    // keeps the view on the column.
    if (frontierLv_ > 0) y = visibleSize_.height / 2 - (frontierCell_ * cellHeight_ + frontierY_ * mapScale_);
    const float low = visibleSize_.height - static_cast<float>(cells_.size()) * cellHeight_;
    y = std::min(0.f, std::max(low, y));
    tableView_->setContentOffset(eng::Vec2(0, y), false);
    addChild(tableView_);
    schedule(&TenLvLayer::scheduCheckViewP);
}

eng::Size TenLvLayer::cellSizeForTable(eng::TableView*) { return eng::Size(visibleSize_.width, cellHeight_); }

unsigned TenLvLayer::numberOfCellsInTableView(eng::TableView*) { return static_cast<unsigned>(cells_.size()); }

eng::TableViewCell* TenLvLayer::tableCellAtIndex(eng::TableView*, unsigned idx) {
    auto* cell = eng::TableViewCell::create();
    // An index past the end gets an empty cell rather than a read beyond cells_.
    if (idx >= cells_.size()) return cell;
    TenLvBar* bar = TenLvBar::create(srcSize_);
    bar->showInfo(cells_[idx], static_cast<int>(idx));
    bar->setAnchorPoint(eng::Vec2(0, 0));
    // The bar is laid out in picture units and scaled as a whole, so the positions from the config
    // need no conversion of their own.
    bar->setScale(mapScale_);
    MapColumn::place(cell, bar, srcSize_, visibleSize_.width, cells_[idx].empty() ? "" : cells_[idx].front().image);
    // Lower cells get the higher order, so what sticks out of a cell at its top is drawn over the
    // cell above. Of three cells, index 0 gets 3 and index 2 gets 1.
    cell->setZOrder(static_cast<int>(cells_.size() - idx));
    return cell;
}

void TenLvLayer::scheduCheckViewP(float) {
    eng::Vec2 offset = tableView_->getContentOffset();
    const float low = visibleSize_.height - static_cast<float>(cells_.size()) * cellHeight_;
    if (offset.y > 0 || offset.y < low) {
        // Whatever is still moving the table is stopped before the offset is corrected, or it
        // could carry the column over the edge again.
        tableView_->stopAllActions();
        tableView_->unscheduleAllSelectors();
        offset.y = offset.y > 0 ? 0.f : low;
        tableView_->setContentOffset(offset, false);
    }
    // Stored after the correction, so other code reads an offset that has already been brought
    // back to the edge.
    RunState::current().tableViewOffset = tableView_->getContentOffset();
}

// ---- the next level's start dialog ------------------------------------------------------------

void TenLvLayer::scheduStartGame(float) {
    // Comes before the early returns below; otherwise the blocker would stay on the page whenever
    // no dialog follows.
    if (eng::Node* blocker = getChildByTag(kTagBlocker)) blocker->removeFromParent();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene && scene->getChildByTag(kTagShop)) return;
    if (getChildByTag(kTagStartLayer)) return;
    GlobalData* data = GlobalData::Instance();
    if (LevelRecords::getTenLvStarCount(data->saveDocument(), RunState::current().level) < 0)
        return;  // a level the challenge has not opened
    // Set before StartLayer is created, so the flag is already there while the dialog sets itself
    // up.
    RunState::current().tenLevel = true;
    if (StartLayer* start = StartLayer::create()) addChild(start, 10, kTagStartLayer);
}

// ---- menus and the challenge window -----------------------------------------------------------

void TenLvLayer::addBtns() {
    const float ox = visibleOrigin_.x, oy = visibleOrigin_.y, W = visibleSize_.width;
    auto* menu = eng::Menu::create();
    menu->setPosition(0, 0);
    menu->setTouchPriority(-1);
    addChild(menu, 5);
    eng::Sprite* normal = eng::Sprite::create("tenLv/tenLv_exit_btn.png");
    eng::Sprite* selected = eng::Sprite::create("tenLv/tenLv_exit_btn.png");
    if (selected) selected->setColor(eng::Color3B(166, 166, 166));
    auto* exit = eng::MenuItemSprite::create(normal, selected, [this](eng::Ref* s) { pressMenuBtn(s); });
    // pressMenuBtn acts on ID 0 alone and scripted runs find the exit by it, so the number has to
    // match in all these places.
    exit->setUserObject(eng::Integer::create(0));
    exit->setAnchorPoint(eng::Vec2(0, 0));
    exit->setPosition(ox, oy + 100);
    menu->addChild(exit);
    edges_.add(exit, EdgeFollower::kLeft | EdgeFollower::kBottom);

    if (eng::Sprite* plate = eng::Sprite::create("tenLv/tenLv_close_text.png")) {
        timePlate_ = plate;
        // In the middle of the bottom: the level buttons keep to the two sides of the column,
        // so the first screen's level 1 stays clear; the digits sit on the plate's lower row.
        plate->setAnchorPoint(eng::Vec2(0.5f, 0));
        plate->setPosition(ox + W / 2, oy + 110);
        addChild(plate, 5);
        edges_.add(plate, EdgeFollower::kBottom);
        timeLabel_ = eng::LabelBMFont::create("00:00:00", "front2/power_cd_font.fnt");
        if (timeLabel_) {
            const eng::Size p = plate->getContentSize();
            // The digits share the plate with what is on its left, and the width of that part is
            // taken from the plate's height. A plate 250 by 50 gives left = 36 + 6 = 42 and room =
            // 250 - 42 - 12 = 196.
            const float left = p.height * 0.72f + 6, room = p.width - left - 12;
            timeLabel_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            timeLabel_->setPosition((left + p.width - 10) / 2, p.height * 0.3f);
            // Shrinks a label wider than the room and never enlarges one: 280 wide in a room of
            // 196 gives 0.7. The inner max avoids dividing by a zero width. The scale is worked
            // out once, from the placeholder text, and kept for later times.
            timeLabel_->setScale(std::min(1.f, room / std::max(1.f, timeLabel_->getContentSize().width)));
            plate->addChild(timeLabel_);
        }
    }
    // Scheduled before the direct call, because scheduCD unschedules itself once the time is up.
    // The other way round, a page entered too late would keep ticking and add a message box each
    // time. The direct call also replaces the placeholder at once.
    schedule(&TenLvLayer::scheduCD);
    scheduCD(0);
}

void TenLvLayer::scheduCD(float) {
    GlobalData* data = GlobalData::Instance();
    if (const auto left = TenLvRules::secondsLeft(data->saveDocument(), eng::Clock::now())) {
        if (timeLabel_) timeLabel_->setString(TenLvRules::formatLeft(*left));
        return;
    }
    // Unscheduled before the box is made, so running out of time is handled once.
    unschedule(&TenLvLayer::scheduCD);
    if (timeLabel_) timeLabel_->setString(TenLvRules::formatLeft(0));
    // On the page, above everything of it: the box belongs to this challenge's window and goes
    // with the page, whichever way the player leaves it.
    AlertMsgLayer* box = AlertMsgLayer::create();
    if (!box) return;
    box->showMessage(MapText::get("tenLvText1"), this, [](AlertMsgLayer*) { backToMap(); });
    addChild(box, 20);
}

std::string TenLvLayer::timeText() const { return timeLabel_ ? timeLabel_->getString() : ""; }

void TenLvLayer::pressMenuBtn(eng::Ref* sender) {
    GameSound::playEffect("sound/uibutton.mp3", false);
    auto* item = dynamic_cast<eng::MenuItemSprite*>(sender);
    // The default of -1 keeps an item without an ID from passing for the exit, whose ID is 0.
    if (!item || eng::toInt(item->getUserObject(), -1) != 0) return;
    backToMap();
}

void TenLvLayer::keyBackClicked() {
    if (IAPCallBack::isLoadingLayerUp()) return;  // a purchase is waiting for the store
    backToMap();
}

// ---- the gift bag -----------------------------------------------------------------------------

void TenLvLayer::waitTenBarMsg(eng::Ref* value) {
    // Step 1 starts the opening and step 2 pays. opening_ turns away a second press during the
    // animation, and paid_ turns away a second payment however often step 2 arrives. Other values
    // do nothing.
    const int step = eng::toInt(value);
    if (step == 1) {
        if (opening_ || paid_) return;
        opening_ = true;
        unschedule(&TenLvLayer::scheduCD);  // the window no longer matters
        auto* dim = BaseDialogLayer::create();
        dim->setColor(eng::Color3B(10, 10, 10));
        dim->setOpacity(0);
        dim->setTouchPriority(-1);
        // The layers of the opening stack up in order: the dimming at z 10, the bag at 11 and the
        // reveal at 12.
        addChild(dim, 10);
        dim->runAction(eng::Sequence::create(eng::FadeTo::create(0.5f, 180),
                                             eng::CallFunc::create([this] { action_func(); })));
        return;
    }
    if (step != 2 || paid_) return;
    // Repeated here because step 2 does not check that step 1 came first.
    unschedule(&TenLvLayer::scheduCD);
    GlobalData* data = GlobalData::Instance();
    // The win is tested where the payment happens, so a stray step 2 cannot pay for an unfinished
    // challenge.
    if (LevelRecords::getTenLvStarCount(data->saveDocument(), lastLevel()) < 1) {
        eng::log("error : the gift bag opens only once level %d is won", lastLevel());
        return;
    }
    // Set before the rewards are saved and shown, so another step 2 arriving meanwhile is refused.
    paid_ = true;
    const Json::Value& config = data->getConfigValue();
    auto* rewards = eng::Array::create();
    RewardRecords::append(rewards, config, JsonRead::member(JsonRead::member(config, "ten_lv"), "rewards"));
    // Saved before the reveal is built: the payment does not depend on the reveal being created or
    // closed.
    saveData(rewards);
    if (ShowItemsGiftLayer* reveal = ShowItemsGiftLayer::create()) {
        reveal->showReward(rewards, this, false);
        reveal->setCallBackEvent(this, &TenLvLayer::ShowItemsGiftLayerCallBack);
        addChild(reveal, 12);
    }
    RunState::current().effectLv = 0;
}

void TenLvLayer::action_func() {
    eng::Armature* open = eng::Armature::create(kOpenBag);
    open->setPosition(visibleOrigin_.x + visibleSize_.width / 2, visibleOrigin_.y + visibleSize_.height / 2);
    // Attached before play, so the end of the movement cannot be missed.
    open->getAnimation()->setMovementEventCallFunc(this, &TenLvLayer::armatureCallBack);
    addChild(open, 11);
    open->getAnimation()->play(kOpenBagMovement, 0);
    GameSound::playEffect("sound/lovestory_reward.mp3", false);
    // Without its animation the bag still opens.
    if (!open->getAnimation()->isPlaying()) post(Msg::TenBarMsg, eng::Integer::create(2));
}

void TenLvLayer::armatureCallBack(eng::Armature* armature, eng::MovementEventType type, const std::string& movement) {
    // The armature reports other events as well; only the completed opening movement may lead to
    // the payment.
    if (type != eng::MovementEventType::COMPLETE || movement != kOpenBagMovement) return;
    if (armature) armature->runAction(eng::Sequence::create(eng::FadeOut::create(0.3f), eng::RemoveSelf::create()));
    post(Msg::TenBarMsg, eng::Integer::create(2));
}

void TenLvLayer::saveData(eng::Array* rewards) {
    std::vector<TenLvRules::Reward> list;
    // A null array gives an empty list and entries that are not dictionaries are skipped;
    // payRewards is called in either case.
    for (std::size_t i = 0; rewards && i < rewards->count(); ++i) {
        auto* r = dynamic_cast<eng::Dictionary*>(rewards->objectAtIndex(i));
        if (r) list.push_back({r->stringForKey("itemName"), r->intForKey("count")});
    }
    SaveChanges::apply(TenLvRules::payRewards(GlobalData::Instance()->getDataJsonValue(), list));
}

// The page leaves for the map only when the reveal reports back, so the player sees the rewards
// first.
void TenLvLayer::ShowItemsGiftLayerCallBack(ShowItemsGiftLayer*) { backToMap(); }
