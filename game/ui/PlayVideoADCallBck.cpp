/*
 * Plays one video as a node in the running scene. Entering the stage lists the flow in s_live,
 * which isPlaying and isPlayingFor read, and leaving takes it out. startPlayAD starts the video
 * and the poll; the poll ends in the requester's call back, while the removal message clears that
 * call back before taking the node away.
 */
#include "game/ui/PlayVideoADCallBck.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/MsgNames.h"
#include "game/bridge/HostBridge.h"

std::vector<const PlayVideoADCallBck*> PlayVideoADCallBck::s_live;

bool PlayVideoADCallBck::isPlayingFor(const void* requester) {
    return requester && std::any_of(s_live.begin(), s_live.end(),
                                    [requester](const PlayVideoADCallBck* f) { return f->requester_ == requester; });
}

PlayVideoADCallBck* PlayVideoADCallBck::CreateIAPCallBack() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    PlayVideoADCallBck* flow = create();
    if (flow) scene->addChild(flow);
    return flow;
}

void PlayVideoADCallBck::onEnter() {
    eng::Node::onEnter();
    if (std::find(s_live.begin(), s_live.end(), this) == s_live.end()) s_live.push_back(this);
    eng::NotificationCenter::getInstance()->addObserver(
        this, [this](eng::Ref* o) { waitRemovePlayVideoADCallBckMsg(o); }, Msg::RemovePlayVideoADCallBckMsg);
}

void PlayVideoADCallBck::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, Msg::RemovePlayVideoADCallBckMsg);
    // However the flow ends, the screen that asked is no longer kept waiting.
    s_live.erase(std::remove(s_live.begin(), s_live.end(), this), s_live.end());
    eng::Node::onExit();
}

void PlayVideoADCallBck::startPlayAD() {
    HostBridge::PlayVideoAD();
    unschedule(&PlayVideoADCallBck::scheduleCheckADPlayStatus);
    schedule(&PlayVideoADCallBck::scheduleCheckADPlayStatus);
}

void PlayVideoADCallBck::scheduleCheckADPlayStatus(float) {
    // Zero means no result yet. The first other status is kept and acted on at the next tick, so
    // the call back can read it with getPlayStatus.
    if (status_ == 0) {
        status_ = HostBridge::GetVideoADPlayStatus();
        return;
    }
    unschedule(&PlayVideoADCallBck::scheduleCheckADPlayStatus);
    eng::RefPtr<PlayVideoADCallBck> self(this);
    // Run from a local: if the call back leads to the removal message, clearing callback_ cannot
    // destroy the function that is still running. self likewise keeps the node alive to the end.
    Callback callback = std::move(callback_);
    if (callback) callback(this);
    removeFromParent();
}

void PlayVideoADCallBck::waitRemovePlayVideoADCallBckMsg(eng::Ref*) {
    callback_ = Callback();
    eng::RefPtr<PlayVideoADCallBck> self(this);
    removeFromParent();
}
