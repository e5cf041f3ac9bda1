#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "game/guide/GuideLayer.h"

// A tutorial that walks the player across screens: the whole screen dimmed but for one
// rectangular spotlight over the control to press, a finger on it, the speech box, and touches
// admitted only inside the spotlight. The spotlight follows its control every frame, so it stays
// right while a dialog slides in and on any screen shape. While the control is not on the
// screen (the player took another way) the tutorial stands aside: nothing dimmed, nothing
// held, the speech box hidden, until the control shows up again.
class SpotlightGuideLayer : public GuideLayer {
public:
    static constexpr int kPriority = -4;
    static constexpr int kBoxPriority = -5;
    static constexpr float kStartDelay = 0.8f;

    void update(float dt) override;
    bool standsAside() const override;
    void layoutChanged() override;
    virtual void startGuide(float dt = 0);
    void scheduRelease(float dt = 0);

    // The spotlight in design coordinates (empty while nothing is lit).
    eng::Rect spotlight() const { return holeRect(kSpot); }
    std::string getText(const std::string& key) const;
    // How to find a button of the world map's side menu by its ID: the map hands it in, so a
    // tour can light the map's buttons without knowing the map (null while the map is not up).
    void setMapButtons(std::function<eng::Node*(int id)> find) { mapButtons_ = std::move(find); }

protected:
    static constexpr int kSpot = 1;

    SpotlightGuideLayer() = default;
    // The guide's texts from the configuration dictionary `textsKey`; the first speech after 0.8 s.
    bool initSpotlight(const char* textsKey);

    // Finds the control to light, as it stands now (null while it is not on the screen).
    using Finder = std::function<eng::Node*()>;
    // The pressable `id` inside the newest visible node of the class.
    static Finder pressable(const std::string& className, int id);
    // A button of the world map's side menu, as the map hands it over (setMapButtons).
    Finder mapButton(int id) const;

    // Lights what `find` returns, standing aside while it returns nothing; the finger sits at the
    // bottom centre plus `finger` when `point`. `admit` lets touches inside through.
    void aim(Finder find, eng::Vec2 finger, bool admit = true, bool point = true);
    // A spotlight on the rectangle `where` gives, asked again when the layout changes.
    void aimAt(std::function<eng::Rect()> where, bool admit);
    void aimNowhere();
    // Drops the first speech still waiting for its 0.8 s.
    void cancelStart();
    // The tours start at a level start dialog and lead on through the world map's side menu:
    // opened anywhere else (the ten-level page) they would point at nothing, so they leave
    // without starting and come again at the next start dialog on the map. True when it left.
    bool leaveOffTheMap(int buttonId);

    eng::RefPtr<eng::Dictionary> texts_;

private:
    void place();
    void stepAside(bool aside);

    std::optional<eng::Rect> target() const;

    Finder find_;
    std::function<eng::Node*(int)> mapButtons_;
    eng::Vec2 fingerOffset_;
    bool tracking_ = false;
    bool pointing_ = false;
    bool aside_ = false;
    eng::Node* spot_ = nullptr;
};
