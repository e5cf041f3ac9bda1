#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Node.h"


// One rewarded video: asks the host to play it and polls the play status every frame, then
// calls its requester once with itself and removes itself. "RemovePlayVideoADCallBckMsg" drops
// it early, without a call back, when the screen that asked goes away.
class PlayVideoADCallBck : public eng::Node {
public:
    using Callback = std::function<void(PlayVideoADCallBck*)>;

    // A new flow on the running scene; null when no scene runs.
    static PlayVideoADCallBck* CreateIAPCallBack();
    // A video flow is on the stage; a second request meanwhile is ignored by the screens.
    static bool isPlaying() { return !s_live.empty(); }
    // A flow whose call back goes to `requester` is on the stage.
    static bool isPlayingFor(const void* requester);

    template <class T>
    void setCallBack(T* target, void (T::*fn)(PlayVideoADCallBck*)) {
        if (!target || !fn) {
            setCallBack(Callback());
            return;
        }
        setCallBack([target, fn](PlayVideoADCallBck* f) { (target->*fn)(f); });
        requester_ = target;
    }
    void setCallBack(Callback callback) {
        callback_ = std::move(callback);
        requester_ = nullptr;
    }
    void startPlayAD();
    int getPlayStatus() const { return status_; }

    void onEnter() override;
    void onExit() override;

private:
    ENG_CREATE_FUNC(PlayVideoADCallBck)
    PlayVideoADCallBck() = default;
    void scheduleCheckADPlayStatus(float dt);
    void waitRemovePlayVideoADCallBckMsg(eng::Ref*);

    static std::vector<const PlayVideoADCallBck*> s_live;  // the flows on the stage
    Callback callback_;
    const void* requester_ = nullptr;  // whom the call back goes to; not owned
    int status_ = 0;
};
