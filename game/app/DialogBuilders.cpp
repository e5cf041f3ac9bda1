/*
 * Turns dialog IDs into built nodes for the opener. registerAll stores one builder function per
 * DialogID; when one runs, it takes the opener's Args, creates its layer, passes on what that
 * layer needs (a name, a grid, map buttons or a target) and hands it to Dialogs::attach. The shop
 * goes through its own open functions instead. A builder returns null when there is nothing to
 * show.
 */
#include "game/app/DialogBuilders.h"

#include "game/daily/DailyQuestLayer.h"
#include "game/daily/LuckySpinLayer.h"
#include "game/daily/RewardLayer.h"
#include "game/guide/BuffGuideLayer.h"
#include "game/guide/ItemsGuideLayer.h"
#include "game/guide/LuckySpinGuideLayer.h"
#include "game/guide/NewPlayerGuideLayer.h"
#include "game/guide/TenLvGuideLayer.h"
#include "game/shop/BuffPowerLayer.h"
#include "game/shop/ItemBuyLayer.h"
#include "game/shop/ScrollPassLvLayer.h"
#include "game/shop/ShopMainLayer.h"
#include "game/ui/Dialogs.h"

namespace {

using Args = Dialogs::Args;

// The dialogs that only need making and placing.
template <class T>
eng::Node* plain(const Args& args) {
    return Dialogs::attach(T::create(), args);
}

eng::Node* shop(const Args& args) {
    if (args.shop == Dialogs::ShopMode::Replace) return ShopMainLayer::openReplacing(args.name);
    return ShopMainLayer::openSwitching(args.name);
}

eng::Node* checkIn(const Args& args) {
    // Asked before anything is created, so a refused check-in builds no layer and the caller gets
    // null.
    if (!RewardLayer::CheckIns()) return nullptr;
    return plain<RewardLayer>(args);
}

eng::Node* itemBuy(const Args& args) {
    ItemBuyLayer* buy = ItemBuyLayer::create();
    // This check is needed here, unlike in plain, because showInfo is called on the layer before
    // attach sees it.
    if (!buy) return nullptr;
    buy->showInfo(args.name);
    return Dialogs::attach(buy, args);
}

template <class T>
eng::Node* levelTour(const Args& args) {
    T* guide = T::create();
    if (!guide) return nullptr;
    // The grid is optional; without one the guide is attached with initGrid never called.
    if (args.grid) guide->initGrid(*args.grid);
    return Dialogs::attach(guide, args);
}

eng::Node* buffTour(const Args& args) {
    BuffGuideLayer* guide = BuffGuideLayer::create();
    if (!guide) return nullptr;
    guide->showInfo(args.name);
    return Dialogs::attach(guide, args);
}

template <class T>
eng::Node* mapTour(const Args& args) {
    T* guide = T::create();
    if (!guide) return nullptr;
    guide->setMapButtons(args.buttons);
    return Dialogs::attach(guide, args);
}

// The last step goes on the stage first: it may find its plate missing and leave again.
eng::Node* tenLevelTourEnd(const Args& args) {
    if (!TenLvGuideLayer::isTourDue()) return nullptr;
    TenLvGuideLayer* guide = TenLvGuideLayer::create();
    // Attach comes before continueGuide, and a failed attach ends the tour here, so continueGuide
    // runs only on a guide that was placed.
    if (!guide || !Dialogs::attach(guide, args)) return nullptr;
    guide->continueGuide(args.target);
    return guide;
}

}  // namespace

void DialogBuilders::registerAll() {
    Dialogs::setBuilder(DialogID::Shop, shop);
    Dialogs::setBuilder(DialogID::DailyQuests, plain<DailyQuestLayer>);
    Dialogs::setBuilder(DialogID::CheckIn, checkIn);
    Dialogs::setBuilder(DialogID::LuckySpin, plain<LuckySpinLayer>);
    Dialogs::setBuilder(DialogID::BuffPower, plain<BuffPowerLayer>);
    Dialogs::setBuilder(DialogID::ItemBuy, itemBuy);
    Dialogs::setBuilder(DialogID::PassScroll, plain<ScrollPassLvLayer>);
    Dialogs::setBuilder(DialogID::NewPlayerTour, levelTour<NewPlayerGuideLayer>);
    Dialogs::setBuilder(DialogID::ItemsTour, levelTour<ItemsGuideLayer>);
    Dialogs::setBuilder(DialogID::BuffTour, buffTour);
    Dialogs::setBuilder(DialogID::LuckySpinTour, mapTour<LuckySpinGuideLayer>);
    // TenLvGuideLayer serves two IDs: this one hands it the map buttons, while TenLevelTourEnd
    // resumes it at a target.
    Dialogs::setBuilder(DialogID::TenLevelTour, mapTour<TenLvGuideLayer>);
    Dialogs::setBuilder(DialogID::TenLevelTourEnd, tenLevelTourEnd);

    Dialogs::setQuestions(DialogID::Shop, [] { return ShopMainLayer::anyOpen(); });
    // The lucky spin answers a second question, whether it is turning, besides whether it is open.
    Dialogs::setQuestions(DialogID::LuckySpin, [] { return LuckySpinLayer::isOpen(); },
                          [] { return LuckySpinLayer::isTurning(); });
}
