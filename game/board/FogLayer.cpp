/*
 * Shows the level's fog as timed waves of clouds over the board cells. init reads the level's
 * settings and builds the cell grid and the timeline; the start message then sets off a chain in
 * which openNextFog waits, createCloud places a wave, schedules its removal and calls openNextFog
 * for the next one. index_ carries the position along that chain. The delays are actions on this
 * layer, so pausing it holds the waves back.
 */
#include "game/core/GameIds.h"
#include "game/board/FogLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "game/core/MsgNames.h"
#include "game/board/BoardPlacement.h"
#include "game/rules/board/LevelSetup.h"
#include "game/board/LinkSprite.h"
#include "game/data/GlobalData.h"
#include "game/core/RunState.h"

bool FogLayer::init() {
    if (!Layer::init()) return false;
    GlobalData* data = GlobalData::Instance();
    const Json::Value& doc = RunState::current().tenLevel ? data->getTenLvJsonValue() : data->getGameJsonValue();
    LevelSetup::Settings s;
    // Missing settings are no failure: the layer exists without clouds_, and startGame then does
    // nothing.
    if (!LevelSetup::readSettings(doc, RunState::current().level, s)) return true;
    grid_ = Grid(eng::Vec2(float(s.columns), float(s.rows)), BoardPlacement::corner(s), s.width, s.height);
    fog_ = FogTimeline(s.fog);
    if (fog_.present()) {
        clouds_ = eng::Node::create();
        addChild(clouds_);
    }
    return true;
}

void FogLayer::onEnter() {
    Layer::onEnter();
    auto* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, &FogLayer::waitGameStatusMsg, Msg::GameStatusMsg);
    nc->addObserver(this, &FogLayer::waitPauseOrResumeMsg, Msg::PauseOrResumeMsg);
}

void FogLayer::onExit() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
}

void FogLayer::waitGameStatusMsg(eng::Ref* o) {
    int status = eng::toInt(o, -1);
    if (status == idOf(GameStatus::Started)) startGame();
    // Hiding the holder covers the present clouds and any added to it later.
    if ((status == idOf(GameStatus::Ended) || status == idOf(GameStatus::Over)) && clouds_) clouds_->setVisible(false);
}

void FogLayer::waitPauseOrResumeMsg(eng::Ref* o) {
    int v = eng::toInt(o, -1);
    if (v == 0) pauseSchedulerAndActions();
    if (v == 1) resumeSchedulerAndActions();
}

void FogLayer::startGame() {
    // A script naming no wave shows no fog.
    if (!clouds_ || !fog_.runs()) return;
    // Waves are counted from 1 up to and including waveCount.
    index_ = 1;
    openNextFog();
}

void FogLayer::openNextFog() {
    float wait = float(fog_.delayBefore(index_));
    runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::CallFunc::create(this, &FogLayer::createCloud)));
}

void FogLayer::createCloud() {
    // Clears clouds of the previous wave that are still there. After the last wave the chain runs
    // once more, with index_ one past waveCount, and ends on the next line.
    clouds_->removeAllChildren();
    if (index_ > fog_.waveCount()) return;
    float scale = 1.3f * RunState::current().blocksScale;
    for (const std::string& key : fog_.cells(index_)) {
        BoardCell c;
        // A key that does not parse loses its own cloud, and the rest of the wave still appears.
        if (!parseCellKey(key, c)) continue;
        eng::Node* cloud = LinkSprite::createAnimation("ani_cloud", "ani_cloud_0");
        cloud->setPosition(grid_.GpToGCP(eng::Vec2(float(c.x), float(c.y))));
        cloud->setScale(scale);
        cloud->setOpacity(0);
        cloud->runAction(eng::FadeTo::create(0.5f, 255));
        clouds_->addChild(cloud);
    }
    // Both delays start now, so the next wave's wait counts from this wave's appearance, not its
    // end. With lastTime 5 and a next delay of 8, the clouds fade from 5 to 5.5 and the new ones
    // come at 8.
    runAction(eng::Sequence::create(eng::DelayTime::create(float(fog_.lastTime(index_))),
                                    eng::CallFunc::create(this, &FogLayer::cleanCloud)));
    ++index_;
    openNextFog();
}

void FogLayer::cleanCloud() {
    // Clouds remove themselves after their fade, so the child list does not change while this loop
    // walks it.
    for (eng::Node* cloud : clouds_->getChildren())
        cloud->runAction(eng::Sequence::create(eng::FadeTo::create(0.5f, 0), eng::RemoveSelf::create()));
}
