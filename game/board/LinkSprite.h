#pragma once

#include <string>

#include "engine/anim/Armature.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/input/TouchDelegate.h"
#include "engine/nodes/Sprite.h"
#include "game/core/GameIds.h"

class LinkSprite;

// What the board hears from its tiles besides notifications: a tile's removal delay ended,
// a frost cover finished freezing.
class LinkSpriteListener {
public:
    virtual ~LinkSpriteListener() = default;
    virtual void linkSpriteRemoved(LinkSprite* tile) = 0;
    virtual void linkSpriteFrozen(LinkSprite* tile) = 0;
};

// One tile on the board: picture, tile number, what it is and what covers it. It takes every
// touch (without swallowing), shows the tap and hint marks, and plays its own state changes.
class LinkSprite : public eng::Sprite, public eng::TouchDelegate {
public:
    static constexpr int kPictureTag = 1;
    static constexpr int kCoverTag = 2;
    static constexpr int kHintTag = 3;
    static constexpr int kTapTag = 4;
    static constexpr int kMoveActionTag = 1;

    ENG_CREATE_FUNC(LinkSprite)
    bool init() override;

    void setGnp(int gnp);
    int getGnp() const { return gnp_; }
    void delayReorder(float dt);

    eng::Dictionary* getLinkDic() const { return linkDic_.get(); }
    eng::Dictionary* getjgDic() const { return jgDic_.get(); }
    void setLinkStatus(TileStatus s) { status_ = s; }
    TileStatus getLinkStatus() const { return status_; }
    void setBuffOvix(bool on) { buffOvix_ = on; }
    bool getBuffOvix() const { return buffOvix_; }
    void setBuffOvixBomb(bool on) { buffOvixBomb_ = on; }
    bool getBuffOvixBomb() const { return buffOvixBomb_; }
    CoverKind coverKind() const;

    void cleanSelectedStatus();
    void runLinkAction();
    void runLinkAction(LinkAction kind);
    void runFreezeAction(float seconds);
    void freezeFinish();
    void delayBuffOvix();
    void delayBuffEasy();

    // Gives the picture child (tag 1) a new image.
    void setPicture(const std::string& file);

    void setListener(LinkSpriteListener* l) { listener_ = l; }
    void setBoardHandle(int h) { boardHandle_ = h; }
    int getBoardHandle() const { return boardHandle_; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void ccTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // The named skeletal animation, already playing `movement` (never null; an export that is
    // not loaded gives an empty armature and a log line).
    static eng::Armature* createAnimation(const std::string& armature, const std::string& movement);

private:
    LinkSprite() = default;

    void waitTouchMsg(eng::Ref* o);
    void waitLinkSpriteMsg(eng::Ref* o);
    void waitRefreshMsg(eng::Ref* o);
    void waitCleanSelectedMsg(eng::Ref* o);
    void removeMark(int tag);
    void setBase(const std::string& file);
    void hideCover();
    void removeAfter(float seconds);
    void postEffect(LinkAction type, bool special = false);

    int gnp_ = -1;
    TileStatus status_ = TileStatus::OnBoard;
    bool touchedCover_ = false;
    bool buffOvix_ = false;
    bool buffOvixBomb_ = false;
    eng::RefPtr<eng::Dictionary> linkDic_;
    eng::RefPtr<eng::Dictionary> jgDic_;
    eng::Sprite* base_ = nullptr;
    LinkSpriteListener* listener_ = nullptr;
    int boardHandle_ = -1;
};
