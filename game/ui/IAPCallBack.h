#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

// One money purchase: starts the host's billing, covers the screen with a spinning overlay and
// polls the billing status every frame until the host answers, then calls its requester once
// with itself and removes itself. It lives on the running scene so it polls on any page.
class IAPCallBack : public eng::Node {
public:
    using Callback = std::function<void(IAPCallBack*)>;

    static constexpr int kTagLoading = 97771;
    static constexpr int kZLoading = 30;
    static constexpr int kLoadingPriority = -10;
    // After this long without an answer the overlay goes, so a store that never answers cannot
    // hold the game for good; the player is told the purchase is still on its way, polling goes
    // on and a late "bought" is still delivered.
    static constexpr float kGiveUpSeconds = 60.f;

    // True while a purchase flow is running (set by startIAP, cleared when that flow leaves the scene).
    static bool S_IsIAP;

    // A new flow on the running scene; null when no scene runs.
    static IAPCallBack* CreateIAPCallBack();
    static void CreateLoadingLayer();
    static void ReleaseLoadingLayer();
    // True while the loading overlay covers the screen: the back key then does nothing anywhere.
    static bool isLoadingLayerUp();

    // The requester is kept alive until it has been called back, so a purchase that succeeds
    // after its screen closed is still credited by it.
    template <class T>
    void setIAPCallBack(T* target, void (T::*fn)(IAPCallBack*)) {
        if (!target || !fn) {
            setIAPCallBack(nullptr, Callback());
            return;
        }
        setIAPCallBack(target, [target, fn](IAPCallBack* f) { (target->*fn)(f); });
    }
    void setIAPCallBack(eng::Ref* target, Callback callback);
    void setIAPStr(const std::string& productId, int price, const std::string& productName);

    void startIAP();
    int getIAPStatus() const { return status_; }
    int getPrice() const { return price_; }
    const std::string& getIAPStr() const { return productId_; }
    const std::string& getIAPName() const { return productName_; }

    ~IAPCallBack() override;
    void onExit() override;

private:
    ENG_CREATE_FUNC(IAPCallBack)
    IAPCallBack() = default;
    void scheduleCheckIAP(float dt);
    void finish();

    eng::RefPtr<eng::Ref> target_;
    Callback callback_;
    int status_ = 0;
    std::string productId_;
    std::string productName_;
    int price_ = 0;
    bool started_ = false;
    float waited_ = 0.f;
    bool gaveUp_ = false;
};

// The configuration key under which an offer keeps its store product identifier.
class IAPStr {
public:
    static std::string GetIAPStr() { return "iap_str"; }
};
