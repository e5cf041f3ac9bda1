#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class ClippingNode;
class Dictionary;
class LayerColor;
class Sprite;
class Touch;
}  // namespace eng
class NewPlayerDialogBox;

// What every tutorial is made of: a dim overlay with holes cut where the player should look, a
// pointing finger, the mascot's speech box, and a swallowing touch filter that lets a touch
// through only inside a hole whose tag is allowed. Holes are placed over the controls as they
// stand in the current layout, so the tutorials follow the screen's shape. While a guide is on
// the stage the bot (--autoplay) taps what it lights, or its speech box.
class GuideLayer : public eng::Layer {
public:
    ~GuideLayer() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(eng::Touch* touch, eng::Event* event) override;

    // Where the bot taps now: an allowed hole's centre, else the speech box when it takes a tap.
    virtual std::optional<eng::Vec2> botTarget() const;
    // While true the tutorial takes no touch at all, its speech box included: the pause dialog
    // is open over it (or, for a guide that follows controls, its control is not on the screen).
    virtual bool standsAside() const;
    // Whether a touch at this design point reaches the screen below.
    bool passes(eng::Vec2 at) const;

    NewPlayerDialogBox* speechBox() const { return box_; }
    eng::Sprite* finger() const { return finger_; }
    bool isOverlayShown() const;
    // Design rectangle of the hole with the tag; empty when there is none.
    eng::Rect holeRect(int tag) const;
    bool isAllowed(int tag) const;

    // The design box of the pressable with the ID inside the newest visible node of the class,
    // and of any node.
    static std::optional<eng::Rect> controlBox(const std::string& className, int id);
    static std::optional<eng::Rect> nodeBox(const eng::Node* node);
    // The smallest rectangle holding both (an empty one holds nothing).
    static eng::Rect merged(const eng::Rect& a, const eng::Rect& b);

protected:
    GuideLayer() = default;
    // Overlay of colour (10, 10, 10) at `dim`, hidden; finger hidden; touches at `priority`.
    bool initGuide(int priority, int dim);
    // The visible area moved or changed size (a window resize): the overlay and the speech box
    // follow by themselves; each tutorial puts its holes and finger back over their controls.
    virtual void layoutChanged();

    void showOverlay(bool on);
    // A hole (rectangle in design coordinates); tag 0 holes only light, tagged ones can admit
    // touches. Shown after `delay` seconds when positive.
    eng::Node* addHole(const eng::Rect& rect, int tag = 0, float delay = 0, bool visible = true);
    void clearHoles();
    // Cuts the holes (and points the finger) with `build`, and again whenever the layout changes.
    void setHoles(std::function<void()> build);
    void setAllowed(int tag, bool on) { allowed_[tag] = on; }
    void clearAllowed() { allowed_.clear(); }
    eng::Node* holeLayer() const { return stencil_; }

    void showFinger(eng::Vec2 at, float delay = 0);
    void hideFinger();

    // The speech box, built on first use with its full-screen button at `priority`.
    NewPlayerDialogBox* speech(int priority);
    void say(int mode, const std::string& text, float offsetY);
    // As say, but the box keeps clear of `spot` (what it talks about): above it, or below it
    // when there is no room above, with the mascot beside the box when the band is too low for
    // it standing on the box.
    void sayBeside(int mode, const std::string& text, float offsetY, const eng::Rect& spot);

    // A design point in this layer's own space (the layer may sit on a page that is moved).
    eng::Vec2 local(eng::Vec2 design) const;
    // Centre and origin of the visible area, in design coordinates.
    static eng::Vec2 visibleCentre();
    static eng::Vec2 visibleOrigin();
    static eng::Size visibleSize();
    // A dictionary of the configuration, and one string of a dictionary ("" when missing).
    static eng::Dictionary* configDict(const char* key);
    static std::string text(eng::Dictionary* texts, const std::string& key);
    // One of "sound/np_sound_1.mp3" ... "sound/np_sound_9.mp3", drawn with the game's generator.
    static void playRandomSound();

private:
    eng::ClippingNode* overlay_ = nullptr;
    eng::Node* stencil_ = nullptr;
    eng::LayerColor* dim_ = nullptr;
    eng::Sprite* finger_ = nullptr;
    NewPlayerDialogBox* box_ = nullptr;
    std::map<int, bool> allowed_;
    std::function<void()> holes_;
};
