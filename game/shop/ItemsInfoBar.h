#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace eng {
class LabelBMFont;
}  // namespace eng
class BaseButton;

// One row of the shop's list, 410 x 87: an offer of a tab (its picture, the amount and the
// bonus, a buy button with the money price or, on the power tab, the price in gems), or a gift
// bag (a picture filling the row under a glow, with its own buy button).
class ItemsInfoBar : public eng::Sprite {
public:
    static constexpr float kWidth = 410, kHeight = 87;

    static ItemsInfoBar* create();
    // The row of offer `offerId` of `tab`; its button reacts only inside `touchRect` (the list's
    // rectangle on screen) and carries `buttonId`.
    void showInfo(const std::string& tab, const std::string& offerId, const eng::Rect& touchRect, int buttonId = 0);
    void pressBtn(BaseButton* button);
    void pressGiftbagBtn(BaseButton* button);

    const std::string& tab() const { return tab_; }
    const std::string& offerId() const { return offerId_; }
    bool isGiftBag() const { return giftBag_; }
    BaseButton* buyButton() const { return buyBtn_; }
    // The "get" line (picture and amount) and the bonus line; the bonus is null or hidden when
    // the offer has none.
    eng::Sprite* amountLine() const { return amountLine_; }
    eng::Sprite* bonusLine() const { return bonusLine_; }

protected:
    ItemsInfoBar() = default;

private:
    void showOffer(const eng::Rect& touchRect, int buttonId);
    void showGiftBag(const eng::Rect& touchRect, int buttonId);
    eng::Sprite* addLine(const char* picture, const char* font, int amount, eng::Vec2 anchor, eng::Vec2 at);
    BaseButton* addBuyButton(const char* image, const eng::Rect& touchRect, int buttonId);

    std::string tab_;
    std::string offerId_;
    bool giftBag_ = false;
    eng::Sprite* bg_ = nullptr;
    BaseButton* buyBtn_ = nullptr;
    eng::Sprite* amountLine_ = nullptr;
    eng::Sprite* bonusLine_ = nullptr;
};
