#pragma once

#include <functional>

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
    static bool isPlaying() { return s_live > 0; }

    template <class T>
    void setCallBack(T* target, void (T::*fn)(PlayVideoADCallBck*)) {
        if (!target || !fn) {
            setCallBack(Callback());
            return;
        }
        setCallBack([target, fn](PlayVideoADCallBck* f) { (target->*fn)(f); });
    }
    void setCallBack(Callback callback) { callback_ = std::move(callback); }
    void startPlayAD();
    int getPlayStatus() const { return status_; }

    void onEnter() override;
    void onExit() override;

private:
    ENG_CREATE_FUNC(PlayVideoADCallBck)
    PlayVideoADCallBck() = default;
    void scheduleCheckADPlayStatus(float dt);
    void waitRemovePlayVideoADCallBckMsg(eng::Ref*);

    static int s_live;
    Callback callback_;
    int status_ = 0;
    bool counted_ = false;
};
