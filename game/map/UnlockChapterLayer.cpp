/*
 * Shows two ways to open a locked chapter, by stars or by gems, and carries out the one the player
 * picks. create() loads the mascot animation and init() builds the panel and close button;
 * showInfo() must follow, since it adds both pay buttons and stores the figures unlock() uses
 * later. Button presses come back through pressBtn(), which tells them apart by ID. The chapter
 * rules decide, and their change is applied to the save only if neither stars nor gems were
 * refused.
 */
#include "game/map/UnlockChapterLayer.h"

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "game/core/MsgNames.h"
#include "game/data/Data.h"
#include "game/data/GlobalData.h"
#include "game/core/JsonRead.h"
#include "game/rules/map/ChapterRules.h"
#include "game/ui/MapText.h"
#include "game/ui/BaseButton.h"
#include "game/ui/Dialogs.h"
#include "game/ui/SaveChanges.h"

namespace {
// The destructor removes the animation data by this same path, so it must match what create()
// loaded.
constexpr char kFile[] = "front2/ani_unlockchapter.ExportJson";
}

UnlockChapterLayer* UnlockChapterLayer::create() {
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kFile);
    auto* p = new UnlockChapterLayer();
    if (p->init()) {
        p->autorelease();
        return p;
    }
    // The new object still holds its first reference; releasing it runs the destructor, which also
    // drops the animation data loaded above.
    p->release();
    return nullptr;
}

UnlockChapterLayer::~UnlockChapterLayer() { eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kFile); }

bool UnlockChapterLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    dimBackground();
    panel_ = eng::Scale9Sprite::create("front2/chapter_bg.png");
    if (!panel_) return false;
    panel_->setContentSize(eng::Size(460, 309));
    const eng::Vec2 c = getScreenCenter();
    panel_->setPosition(c.x, c.y + 100);
    // The panel starts 100 above the centre and drops onto it in half a second.
    panel_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, c)));
    addChild(panel_);
    setPanel(panel_);
    panelCentre_ = eng::Vec2(230, 154.5f);
    if (BaseButton* close = BaseButton::create("common2/common_exit_btn_0.png", "common2/common_exit_btn_1.png", false)) {
        close->setTouchPriority(-1);
        close->setID(0);
        close->setIsPlayDefaultEffect(false);
        close->setTouchEvent(this, &UnlockChapterLayer::pressBtn);
        close->setPosition(460 - 10, 309 - 10);
        panel_->addChild(close, 5);
    }
    return true;
}

// Call it once per dialog, after init(): it needs the panel, and a second call would add another
// set of children.
void UnlockChapterLayer::showInfo(int level, int starsNeeded, int price, const std::string&) {
    lv_ = level;
    price_ = price;
    starsNeeded_ = starsNeeded;
    const float W = panel_->getContentSize().width, H = panel_->getContentSize().height;
    if (eng::Sprite* title = eng::Sprite::create("front2/unlock_new_world.png")) {
        // Anchored at its bottom right corner, the title ends 50 short of the panel's right edge,
        // at x 410.
        title->setAnchorPoint(eng::Vec2(1, 0));
        title->setPosition(W - 50, H / 2 + 70);
        panel_->addChild(title);
    }
    eng::Armature* mascot = eng::Armature::create("ani_unlockchapter");
    mascot->setPosition(60, H - 18);
    // The animation replays itself: a completed run waits three seconds and plays again, and the
    // end of that run comes back here.
    mascot->getAnimation()->setMovementEventCallFunc(
        [](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type != eng::MovementEventType::COMPLETE) return;
            a->runAction(eng::Sequence::create(eng::DelayTime::create(3.f), eng::CallFuncN::create([](eng::Node* n) {
                static_cast<eng::Armature*>(n)->getAnimation()->play("ani_unlockchapter_0");
            })));
        });
    mascot->getAnimation()->play("ani_unlockchapter_0");
    panel_->addChild(mascot, 2);

    struct Choice {
        int id;
        const char* image;
        const char* icon;
        float y, iconDy;
        int amount;
    };
    // Heights count from the panel's bottom: with H at 309, the star button's y is 164.5 and the
    // gem button's 74.5. The ids are the ones pressBtn() switches on.
    const Choice choices[2] = {{1, "front2/chapter_btn_0.png", "front2/chapter_star.png", H / 2 + 10, 0, starsNeeded},
                               {2, "front2/chapter_btn_1.png", "common2/gems.png", H / 2 - 80, 3, price}};
    for (const Choice& c : choices) {
        BaseButton* b = BaseButton::create(c.image, false);
        if (!b) continue;
        b->setTouchPriority(-1);
        b->setID(c.id);
        b->setTouchEvent(this, &UnlockChapterLayer::pressBtn);
        b->setPosition(W / 2, c.y);
        panel_->addChild(b, 3);
        if (eng::Sprite* icon = eng::Sprite::create(c.icon)) {
            icon->setAnchorPoint(eng::Vec2(0, 0.5f));
            icon->setPosition(15, b->getContentSize().height / 2 + c.iconDy);
            b->addChild(icon);
            if (auto* l = eng::LabelBMFont::create("X" + std::to_string(c.amount), "front2/lv_font.fnt")) {
                l->setAnchorPoint(eng::Vec2(0, 0));
                l->setPosition(30, -5);
                icon->addChild(l);
            }
        }
    }
}

void UnlockChapterLayer::pressBtn(BaseButton* button) {
    switch (button->getID()) {
        case 0: removeFromParent(); break;
        case 1: unlock(ChapterRules::Pay::Stars); break;
        case 2: unlock(ChapterRules::Pay::Gems); break;
        default: break;
    }
}

// Both payments use the figures stored by showInfo(), so the player is held to the amounts on the
// buttons.
void UnlockChapterLayer::unlock(ChapterRules::Pay pay) {
    const SaveChange change =
        ChapterRules::unlock(GlobalData::Instance()->getDataJsonValue(), lv_, pay, starsNeeded_, price_);
    if (change.refused == "stars") {
        MapText::toast("alert4CH");
        return;
    }
    if (change.refused == "gems") {
        // The shop opens above this dialog, which stays for when the gems are there.
        Dialogs::open(DialogID::Shop, {.name = "gems", .shop = Dialogs::ShopMode::Replace});
        MapText::toast("alert2CH");
        return;
    }
    eng::RefPtr<UnlockChapterLayer> self(this);  // the map's answer to the news may close it
    // A change that could not be applied leaves the dialog open.
    if (SaveChanges::apply(change)) removeFromParent();
}
