/*
 * Builds the pop-up in two steps: init dims the background and drops in the panel with its button,
 * then a showReward call adds a title and the tiles. init has to come first, since it sets bg_ and
 * c_, which the later step uses. Rewards are merged by picture, and the number of merged tiles
 * picks the layout from the configuration. Pressing the button closes the layer, removes the
 * caller's node if asked, and runs the call back.
 */
#include "game/core/JsonRead.h"
#include "game/ui/ShowItemsGiftLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Value.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/GameSound.h"
#include "game/data/GlobalData.h"
#include "game/ui/BaseButton.h"
#include "game/ui/PointStr.h"
#include "game/ui/StrExt.h"
#include "game/ui/NodeExt.h"

bool ShowItemsGiftLayer::init() {
    if (!BaseDialogLayer::init()) return false;
    setTouchPriority(-4);
    dimBackground();
    showInfo();
    return true;
}

void ShowItemsGiftLayer::showInfo() {
    bg_ = NodeExt::spriteOrEmpty("common2/common2_bg_3.png");
    bg_->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    eng::Vec2 centre = getScreenCenter();
    bg_->setPosition(centre.x, centre.y + 100);
    bg_->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(0.5f, centre)));
    addChild(bg_);
    setPanel(bg_);
    // The panel's centre in its own coordinates, from which children are placed: a panel 400 high
    // gives c_.y 200 and a title at 2 * 200 - 50 = 350.
    c_ = eng::Vec2(bg_->getContentSize().width / 2, bg_->getContentSize().height / 2);

    if (BaseButton* ok = BaseButton::create("start2/item_gift_btn_0.png", "start2/item_gift_btn_1.png", false)) {
        ok->setAnchorPoint(eng::Vec2(0.5f, 1.f));
        // Anchored by its top edge, the button hangs 20 below the panel's lower edge.
        ok->setPosition(c_.x, -20);
        ok->setTouchPriority(getDialogPriority());
        ok->setTouchEvent(this, &ShowItemsGiftLayer::pressBtn);
        bg_->addChild(ok);
    }
}

void ShowItemsGiftLayer::addTitle(const std::string& file) {
    if (auto* title = eng::Sprite::create(file)) {
        title->setPosition(c_.x, 2 * c_.y - 50);
        bg_->addChild(title);
    }
}

void ShowItemsGiftLayer::showReward(eng::Array* rewards) {
    addTitle("start2/item_gift_title_0.png");
    quiet_ = true;
    showReward_0(rewards);
}

void ShowItemsGiftLayer::showReward(eng::Array* rewards, eng::Node* node, bool removeNode) {
    addTitle("start2/item_gift_title.png");
    quiet_ = false;
    node_ = node;
    removeNode_ = removeNode;
    showReward_0(rewards);
}

// Entries that are not dictionaries are skipped. Pictures a, b, a with counts 2, 1, 3 become a
// with 5, then b with 1.
std::vector<ShowItemsGiftLayer::Tile> ShowItemsGiftLayer::mergeByPicture(eng::Array* rewards) {
    std::vector<Tile> tiles;
    if (!rewards) return tiles;
    for (std::size_t i = 0; i < rewards->count(); ++i) {
        auto* entry = dynamic_cast<eng::Dictionary*>(rewards->objectAtIndex(i));
        if (!entry) continue;
        std::string img = entry->stringForKey("img");
        int count = entry->intForKey("count");
        auto it = std::find_if(tiles.begin(), tiles.end(), [&](const Tile& t) { return t.img == img; });
        if (it == tiles.end())
            tiles.push_back({img, count});
        else
            it->count = JsonRead::addSaturated(it->count, count);
    }
    return tiles;
}

std::string ShowItemsGiftLayer::tilePicture(const std::string& img) {
    auto parts = StrExt::split(img, "/");
    // Takes the second piece, so a path is expected to have one folder at most: "items/gold.png"
    // gives "items2/gold.png", and so does a bare "gold.png".
    return "items2/" + (parts.size() > 1 ? parts[1] : img);
}

void ShowItemsGiftLayer::showReward_0(eng::Array* rewards) {
    if (!quiet_) GameSound::playEffect("sound/getmoney.mp3");
    tiles_ = mergeByPicture(rewards);
    const int n = static_cast<int>(tiles_.size());
    auto* positions = GlobalData::Instance()->getConfigDic()->dictForKey("itemsPosition");
    auto* layout = positions ? positions->dictForKey(std::to_string(n)) : nullptr;
    eng::Array* pArr = layout ? layout->arrayForKey("pArr") : nullptr;
    // A list with no layout for its size shows the title and the button only.
    if (!pArr || static_cast<int>(pArr->count()) != n) return;
    const float scale = layout->floatForKey("scale", 1.f);
    const float height = bg_->getContentSize().height;
    for (int i = 0; i < n; ++i) {
        eng::Vec2 p = PointStr::stringToPosition(eng::toString(pArr->objectAtIndex(i)));
        // The configuration measures y down from the panel's top, while nodes measure up from the
        // bottom: in a panel 400 high, 120 becomes 280.
        const float y = height - p.y;
        if (auto* tileBg = eng::Sprite::create("start2/item_gift_bg.png")) {
            tileBg->setPosition(p.x, y);
            tileBg->setScale(scale);
            bg_->addChild(tileBg);
        }
        eng::Sprite* picture = eng::Sprite::create(tilePicture(tiles_[i].img));
        // Without its picture a tile keeps its background but gets no count or sparkles.
        if (!picture) continue;
        picture->setPosition(p.x, y);
        picture->setScale(scale);
        bg_->addChild(picture);
        auto* count = eng::LabelBMFont::create(StrExt::stringWithFormat("x%d", tiles_[i].count),
                                               "start2/item_gift_font_0.fnt");
        if (count) {
            count->setAnchorPoint(eng::Vec2(0.5f, 1.f));
            // The label is a child of the picture, so it scales along with it and is placed by the
            // picture's unscaled size.
            count->setPosition(picture->getContentSize().width / 2, 15);
            picture->addChild(count);
        }
        if (!quiet_) {
            if (auto* sparkle = eng::ParticleSystem::create("start2/jlcxtx-2.plist")) {
                sparkle->setAutoRemoveOnFinish(true);
                sparkle->setPosition(p.x, y + 15);
                bg_->addChild(sparkle, 2);
            }
        }
    }
}

void ShowItemsGiftLayer::pressBtn(BaseButton*) {
    // Removal may drop the last reference, and the members are still needed after it. The call
    // back runs last, once the layer has left its parent.
    eng::RefPtr<ShowItemsGiftLayer> hold(this);
    removeFromParent();
    if (removeNode_ && node_) node_->removeFromParent();
    node_ = nullptr;
    if (callback_) callback_(this);
}
