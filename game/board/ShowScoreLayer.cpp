/*
 * Floats the points and combo numbers over the board. Each message carries a dictionary with a
 * position as text and a height, from which a label is built that rises, fades and removes itself.
 * Score labels can overlap freely, while a new combo replaces the one still showing.
 */
#include "game/board/ShowScoreLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/Sprite.h"
#include "game/core/MsgNames.h"
#include "game/ui/PointStr.h"

void ShowScoreLayer::onEnter() {
    Layer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &ShowScoreLayer::waitShowScoreMsg, Msg::ShowScoreMsg);
    nc->addObserver(this, &ShowScoreLayer::waitShowComboMsg, Msg::ShowComboMsg);
}

void ShowScoreLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
}

// Counts up to 3 use the first font, 4 and 5 the second, and 6 or more the third.
std::string ShowScoreLayer::scoreFont(int comboCount) {
    if (comboCount > 5) return "gameui2/combo_score_2.fnt";
    if (comboCount > 3) return "gameui2/combo_score_1.fnt";
    return "gameui2/combo_score_0.fnt";
}

void ShowScoreLayer::waitShowScoreMsg(eng::Ref* o) {
    auto* d = dynamic_cast<eng::Dictionary*>(o);
    if (!d) return;
    eng::Vec2 p = PointStr::stringToPosition(d->stringForKey("position"));
    float h = d->floatForKey("height"), s = d->floatForKey("scale");
    eng::LabelBMFont* label =
        eng::LabelBMFont::create("+" + std::to_string(d->intForKey("score")), scoreFont(d->intForKey("comboCount")));
    if (!label) return;
    label->setAnchorPoint(eng::Vec2(0.5f, 0));
    label->setScale(0.8f * s);
    // The anchor is at the bottom centre, so the label starts on the lower edge of the given
    // height and ends below the upper one by its own unscaled height. With y 200, height 80 and a
    // label 20 high, it rises from 160 to 220.
    label->setPosition(eng::Vec2(p.x, p.y - h / 2));
    addChild(label);
    label->runAction(eng::Sequence::create(
        eng::MoveTo::create(1.5f, eng::Vec2(p.x, p.y + h / 2 - label->getContentSize().height)),
        eng::FadeTo::create(0.2f, 0), eng::RemoveSelf::create()));
}

void ShowScoreLayer::waitShowComboMsg(eng::Ref* o) {
    auto* d = dynamic_cast<eng::Dictionary*>(o);
    if (!d) return;
    eng::Vec2 p = PointStr::stringToPosition(d->stringForKey("position"));
    float h = d->floatForKey("height");
    // The tag keeps a single combo on screen: the old holder goes together with its children and
    // their running actions.
    if (eng::Node* old = getChildByTag(kComboTag)) removeChild(old);
    eng::Sprite* holder = eng::Sprite::create();
    holder->setPosition(eng::Vec2(p.x, p.y - h / 2));
    addChild(holder, 2, kComboTag);
    // Builds a new sequence on each call, as background and label each run their own. Its 0.2 +
    // 1.1 + 0.2 s equal the holder's 1.5 s rise, so both are transparent when the holder is
    // removed.
    auto blink = [] {
        return eng::Sequence::create(eng::FadeTo::create(0.2f, 255), eng::DelayTime::create(1.1f),
                                     eng::FadeTo::create(0.2f, 0));
    };
    if (eng::Sprite* bg = eng::Sprite::create("gameui2/combo_font_bg.png")) {
        bg->setPosition(eng::Vec2(0, 15));
        bg->setOpacity(0);
        holder->addChild(bg);
        bg->runAction(blink());
        // The number is a child of the background and placed by its size, so without that image no
        // number appears; the empty holder still rises and removes itself.
        if (eng::LabelBMFont* label =
                eng::LabelBMFont::create(std::to_string(d->intForKey("combo")), "gameui2/combo_font.fnt")) {
            label->setPosition(eng::Vec2(bg->getContentSize().width / 2 + 10, bg->getContentSize().height / 2 + 35));
            label->setOpacity(0);
            bg->addChild(label);
            label->runAction(blink());
        }
    }
    holder->runAction(eng::Sequence::create(eng::MoveTo::create(1.5f, eng::Vec2(p.x, p.y + h / 2)),
                                            eng::RemoveSelf::create()));
}
