/*
 * Shows the mascot's speech box and turns a tap anywhere on the screen into NewPlayerGuideStepMsg.
 * The one-argument showInfo builds the nodes and has to run first; the other showInfo then slides
 * the box in, places it at once or sends it away. Both fit and footprint size the box from its
 * text, with the mascot on top or, when compact_ is set, beside it. touchable_ decides whether a
 * tap counts, and is cleared by the tap itself, so each speech gives one message at most.
 */
#include "game/guide/NewPlayerDialogBox.h"

#include "engine/actions/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "game/core/MsgNames.h"
#include "game/ui/BaseButton.h"

#include <algorithm>

namespace {
constexpr char kMascotFile[] = "nsguide2/ani_nsmonster.ExportJson";
constexpr float kTextWidth = 230.f;
constexpr float kBoxBaseY = 120.f;
constexpr float kMascotScale = 0.8f;
constexpr float kSideMascotScale = 0.55f;
constexpr int kTagTouchable = 1;
}  // namespace

NewPlayerDialogBox* NewPlayerDialogBox::create() {
    // Loaded before the box exists and dropped by the destructor. A failed init releases the box,
    // which runs that destructor, so the load is undone on this path too.
    eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(kMascotFile);
    auto* box = new NewPlayerDialogBox();
    if (!box->init()) {
        box->release();
        return nullptr;
    }
    box->autorelease();
    return box;
}

NewPlayerDialogBox::~NewPlayerDialogBox() { eng::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kMascotFile); }

void NewPlayerDialogBox::showInfo(int priority) {
    auto* director = eng::Director::getInstance();
    const eng::Vec2 o = director->getVisibleOrigin();
    const eng::Size v = director->getVisibleSize();
    box_ = eng::Scale9Sprite::create("nsguide2/dialog.png");
    if (!box_) return;
    box_->setAnchorPoint(eng::Vec2(0.5f, 0));
    box_->setContentSize(eng::Size(260, box_->getContentSize().height));
    const float h = box_->getContentSize().height;
    // Starts just below the visible area at scale 0, out of sight until a speech is shown.
    box_->setPosition(o.x + v.width / 2, o.y - h);
    box_->setScale(0);
    addChild(box_, 1);

    mascot_ = eng::Armature::create("ani_nsmonster");
    mascot_->setAnchorPoint(eng::Vec2(0, 0));
    mascot_->setPosition(20, h - 45);
    // Small enough to stand on the box without hiding the board's lower rows.
    mascot_->setScale(kMascotScale);
    mascot_->getAnimation()->play("ani_nsmonster_0");
    // As a child of the box, the mascot moves and scales with it, and its coordinates count from
    // the box's lower left corner.
    box_->addChild(mascot_, 1);

    label_ = eng::LabelTTF::create("", "", 20, eng::Size(kTextWidth, 0), eng::TextAlignment::Left);
    label_->setColor(eng::Color3B{92, 58, 51});
    label_->setAnchorPoint(eng::Vec2(0, 0.5f));
    label_->setPosition(60, h / 2);
    box_->addChild(label_, 2);

    button_ = BaseButton::create("nsguide2/fullscreen_btn.png", false);
    if (!button_) return;
    button_->setAnchorPoint(eng::Vec2(0, 0));
    coverScreen();
    button_->setIsPlayDefaultEffect(false);
    button_->setTouchPriority(priority);
    button_->setTouchEvent(this, &NewPlayerDialogBox::pressBtn);
    // The catcher only takes taps; its picture is all but transparent, and drawing it would cost a
    // full-screen pass every frame of the tutorial.
    button_->setOpacity(0);
    // Below the box in drawing order, which has 1.
    addChild(button_, 0);
}

void NewPlayerDialogBox::coverScreen() {
    if (!button_) return;
    auto* director = eng::Director::getInstance();
    const eng::Vec2 o = director->getVisibleOrigin();
    const eng::Size v = director->getVisibleSize();
    const eng::Size s = button_->getContentSize();
    button_->setPosition(o);
    // Stretches the picture over the visible area: one 100 wide on a view of 640 gets 6.4. A
    // picture without size keeps scale 1 instead of dividing by zero.
    button_->setScaleX(s.width > 0 ? v.width / s.width : 1.f);
    button_->setScaleY(s.height > 0 ? v.height / s.height : 1.f);
}

void NewPlayerDialogBox::relayout(eng::Vec2 shift) {
    coverScreen();
    if (!box_) return;
    // A box on its way somewhere is placed where it was going.
    box_->stopAllActions();
    // A box at scale 0 is hidden and has to stay so.
    if (box_->getScale() > 0) box_->setScale(1);
    box_->setPosition(boxX(), box_->getPositionY() + shift.y);
}

// Width the mascot adds on the left in compact mode, less the 10 by which it overlaps the box. A
// mascot 200 wide adds 200 * 0.55 - 10 = 100; otherwise the answer is 0.
float NewPlayerDialogBox::sideWidth() const {
    return compact_ && mascot_ ? mascot_->getContentSize().width * kSideMascotScale - 10 : 0.f;
}

// Moves the box right by half the mascot's share, so that the two together are centred. On a view
// 640 wide with a share of 100, a box of 300 is centred at 370 and covers 220 to 520; the mascot
// begins at 120, and 120 to 520 has its middle at 320.
float NewPlayerDialogBox::boxX() const {
    auto* director = eng::Director::getInstance();
    return director->getVisibleOrigin().x + director->getVisibleSize().width / 2 + sideWidth() / 2;
}

void NewPlayerDialogBox::fit(const std::string& text) {
    text_ = text;
    label_->setString(text);
    const eng::Size t = label_->getContentSize();
    // The 85 is the label's left inset of 60 plus 25 on the right. A text of 230 by 48 gives a box
    // of 315 by 93.
    box_->setContentSize(eng::Size(t.width + 85, t.height + 45));
    const float h = box_->getContentSize().height;
    label_->setPosition(60, h / 2);
    if (compact_) {
        // Beside the box's left edge, its middle level with the box's, overlapping it a little.
        const eng::Size m = mascot_->getContentSize();
        mascot_->setScale(kSideMascotScale);
        mascot_->setPosition(10 - m.width * kSideMascotScale, (h - m.height * kSideMascotScale) / 2);
    } else {
        mascot_->setScale(kMascotScale);
        mascot_->setPosition(20, h - 45);
    }
}

// Tells where the speech would stand, in design coordinates, without moving the box. It does so by
// calling fit, so the text and size of the real box change as well. Without a box the result is
// empty.
eng::Rect NewPlayerDialogBox::footprint(const std::string& text, float offsetY) {
    if (!box_) return {};
    fit(text);
    auto* director = eng::Director::getInstance();
    const eng::Vec2 o = director->getVisibleOrigin();
    const eng::Size v = director->getVisibleSize();
    const eng::Size b = box_->getContentSize();
    const float y = o.y + kBoxBaseY + offsetY;
    if (!mascot_) return {o.x + v.width / 2 - b.width / 2, y, b.width, b.height};
    const eng::Size m = mascot_->getContentSize();
    if (compact_) {
        const float mh = m.height * kSideMascotScale;
        // A mascot taller than the box sticks out equally above and below. With a box 93 high and
        // a mascot of 132, low is -19.5 and high 112.5, so the height returned is 132.
        const float low = std::min(0.f, (b.height - mh) / 2), high = std::max(b.height, (b.height + mh) / 2);
        const float left = boxX() - b.width / 2 - sideWidth();
        return {left, y + low, b.width + sideWidth(), high - low};
    }
    // The mascot's feet are 45 below the box's top edge: a box of 93 with a mascot 240 high
    // reaches 93 - 45 + 192 = 240.
    const float top = b.height - 45 + m.height * kMascotScale;
    return {o.x + v.width / 2 - b.width / 2, y, b.width, std::max(top, b.height)};
}

void NewPlayerDialogBox::showInfo(int mode, const std::string& text, float offsetY) {
    if (!box_) return;
    auto* director = eng::Director::getInstance();
    const eng::Vec2 o = director->getVisibleOrigin();
    const eng::Size v = director->getVisibleSize();
    box_->stopAllActions();
    // A timer left from an earlier kIn would otherwise make the box tappable after it was sent
    // away, or too early in the next speech.
    stopActionByTag(kTagTouchable);
    switch (mode) {
        case kIn: {
            fit(text);
            touchable_ = false;
            box_->runAction(eng::EaseBackInOut::create(
                eng::MoveTo::create(0.4f, eng::Vec2(boxX(), o.y + kBoxBaseY + offsetY))));
            // Runs beside the move and is done at 0.3 seconds, so the box has its full size before
            // it arrives at 0.4.
            box_->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::ScaleTo::create(0.2f, 1.f), nullptr));
            eng::Action* later = eng::Sequence::create(eng::DelayTime::create(kTapDelay),
                                                       eng::CallFunc::create([this] { touchable_ = true; }), nullptr);
            later->setTag(kTagTouchable);
            // Run on this node and not on box_, so stopping the box's actions in relayout does not
            // cancel it; that is why it needs a tag of its own.
            runAction(later);
            break;
        }
        case kNow:
            fit(text);
            box_->setPosition(boxX(), o.y + kBoxBaseY + offsetY);
            box_->setScale(1);
            touchable_ = true;
            break;
        // The text and offset are not used here, so callers may pass an empty string and 0.
        case kAway:
            touchable_ = false;
            box_->runAction(eng::EaseBackInOut::create(
                eng::MoveTo::create(0.8f, eng::Vec2(o.x + v.width / 2, o.y - box_->getContentSize().height))));
            box_->runAction(eng::ScaleTo::create(0.8f, 0));
            break;
        default: break;
    }
}

void NewPlayerDialogBox::pressBtn(BaseButton*) {
    // held_ is optional: an empty function counts as not held. While it answers true the tap is
    // dropped and touchable_ stays set, so a later tap still works.
    if (!touchable_ || (held_ && held_())) return;
    // Cleared before the post, because a handler may show the next speech with kNow, and clearing
    // afterwards would undo the touchable_ it sets.
    touchable_ = false;
    eng::NotificationCenter::getInstance()->postNotification(Msg::NewPlayerGuideStepMsg);
}
