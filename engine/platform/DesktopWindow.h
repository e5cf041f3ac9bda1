#pragma once

#include <memory>
#include <string>

#include "engine/math/Geometry.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class SdlRenderer;

// The desktop window: an SDL window with its accelerated renderer, and the translation of its
// events into the engine's input. The mouse is the one touch (id 0), Escape and Backspace are
// the back key, F11 toggles full screen, losing focus sends the application to the background
// and regaining it brings it back, and a resize changes the director's frame size.
class DesktopWindow {
public:
    static std::unique_ptr<DesktopWindow> create(const std::string& title, int width, int height);
    ~DesktopWindow();

    SdlRenderer* renderer() const { return renderer_.get(); }
    // The renderer's output size in pixels (can differ from the window size on dense screens).
    Size pixelSize() const;
    // Handles every pending event; false once the window was asked to close.
    bool pumpEvents();
    void handleEvent(const SDL_Event& e);

    // What the events become, in window coordinates (origin top-left, y down).
    enum class MousePhase { Down, Move, Up };
    enum class Key { Back, FullScreen, Other };
    void onMouse(MousePhase phase, int windowX, int windowY);
    void onKey(Key key);
    void onFocus(bool gained);
    void onResized() { syncFrameSize(); }
    void setSize(int width, int height);
    bool quitRequested() const { return quit_; }
    void toggleFullscreen();
    bool isFullscreen() const;

private:
    DesktopWindow() = default;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool quit_ = false;
    bool mouseDown_ = false;
    bool ownsVideo_ = false;

    Vec2 toDesign(int windowX, int windowY) const;
    void syncFrameSize();
};

}  // namespace eng
