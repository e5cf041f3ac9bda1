/*
 * Runs one rewarded video as an invisible node on the running scene. The requester creates it,
 * sets its callback and then calls startPlayAD, which starts the polling. The flow ends when the
 * host reports a status other than 0 or when the remove message arrives. A static count of flows
 * on stage backs isPlaying.
 */
#include "game/shop/PlayVideoADCallBck.h"

#include "engine/base/RefPtr.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/MsgNames.h"
#include "game/bridge/HostBridge.h"
#include "game/data/GlobalData.h"

int PlayVideoADCallBck::s_live = 0;

PlayVideoADCallBck* PlayVideoADCallBck::CreateIAPCallBack() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    PlayVideoADCallBck* flow = create();
    if (flow) scene->addChild(flow);
    return flow;
}

void PlayVideoADCallBck::onEnter() {
    eng::Node::onEnter();
    // The flag pairs each increment with one decrement, so the count stays right if enter or exit
    // is repeated.
    if (!counted_) ++s_live, counted_ = true;
    eng::NotificationCenter::getInstance()->addObserver(
        this, [this](eng::Ref* o) { waitRemovePlayVideoADCallBckMsg(o); }, Msg::RemovePlayVideoADCallBckMsg);
}

void PlayVideoADCallBck::onExit() {
    eng::NotificationCenter::getInstance()->removeObserver(this, Msg::RemovePlayVideoADCallBckMsg);
    if (counted_) --s_live, counted_ = false;
    // However the flow ends, the map's back key must not stay blocked.
    GlobalData::Instance()->mapVideoPlaying = false;
    eng::Node::onExit();
}

void PlayVideoADCallBck::startPlayAD() {
    HostBridge::PlayVideoAD();
    unschedule(&PlayVideoADCallBck::scheduleCheckADPlayStatus);
    schedule(&PlayVideoADCallBck::scheduleCheckADPlayStatus);
}

void PlayVideoADCallBck::scheduleCheckADPlayStatus(float) {
    // 0 means no result yet. A result read in this frame is acted on in the next one.
    if (status_ == 0) {
        status_ = HostBridge::GetVideoADPlayStatus();
        return;
    }
    unschedule(&PlayVideoADCallBck::scheduleCheckADPlayStatus);
    // The callback may itself cause the flow's removal, so this reference keeps the object alive
    // to the end. Moving the callback out first makes a second call impossible.
    eng::RefPtr<PlayVideoADCallBck> self(this);
    Callback callback = std::move(callback_);
    if (callback) callback(this);
    removeFromParent();
}

void PlayVideoADCallBck::waitRemovePlayVideoADCallBckMsg(eng::Ref*) {
    // Emptied before removal, so a requester that is going away is not called.
    callback_ = Callback();
    eng::RefPtr<PlayVideoADCallBck> self(this);
    removeFromParent();
}
