/*
 * Opens the SDL window, keeps its renderer and feeds SDL events to the engine. pumpEvents drains
 * the queue through handleEvent, which sorts events into mouse, key, focus and resize handlers.
 * Window coordinates and drawable pixels can differ on high-density screens, so syncFrameSize
 * passes the pixel size to the Director and toDesign scales pointer positions by the same ratio.
 * mouseDown_ ties presses, moves, releases and focus loss into one touch.
 */
#include "engine/platform/DesktopWindow.h"

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"

namespace eng {

// Each early return destroys w, and the destructor undoes the steps completed so far.
std::unique_ptr<DesktopWindow> DesktopWindow::create(const std::string& title, int width, int height) {
    auto w = std::unique_ptr<DesktopWindow>(new DesktopWindow());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log("window : no video (%s)", SDL_GetError());
            return nullptr;
        }
        // Set only when this call started video, so the destructor leaves alone a subsystem that
        // was already running.
        w->ownsVideo_ = true;
    }
    // Mouse input must not come back as touch events, while finger input should arrive as mouse
    // events, because handleEvent has no finger cases.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        log("window : cannot open a window (%s)", SDL_GetError());
        return nullptr;
    }
    w->renderer_ = SdlRenderer::createForWindow(w->window_, true);
    if (!w->renderer_) return nullptr;
    w->syncFrameSize();
    return w;
}

// The renderer goes first because it was made for window_, and video shuts down last.
DesktopWindow::~DesktopWindow() {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Size DesktopWindow::pixelSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &w, &h);
    return Size(float(w), float(h));
}

void DesktopWindow::syncFrameSize() {
    Size px = pixelSize();
    // An empty drawable leaves the last good size in the Director.
    if (px.width <= 0 || px.height <= 0) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A window 800 units wide with 1600 pixels gives a ratio of 2.
    if (ww > 0) Director::getInstance()->setPixelRatio(px.width / float(ww));
    Director::getInstance()->setFrameSize(px);
}

// With the window 800 units and 1600 pixels wide, x = 100 becomes 200 before the Director's
// conversion.
Vec2 DesktopWindow::toDesign(int windowX, int windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Size px = pixelSize();
    float sx = ww > 0 ? px.width / float(ww) : 1.f, sy = wh > 0 ? px.height / float(wh) : 1.f;
    return Director::getInstance()->convertFrameToDesign(Vec2(float(windowX) * sx, float(windowY) * sy));
}

// quit_ does not stop the loop: events queued behind SDL_QUIT are still handled before false is
// returned.
bool DesktopWindow::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    return !quit_;
}

void DesktopWindow::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) onMouse(MousePhase::Down, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION: onMouse(MousePhase::Move, e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) onMouse(MousePhase::Up, e.button.x, e.button.y);
            break;
        case SDL_KEYDOWN: {
            // Auto-repeat from a held F11 would otherwise flip full screen back and forth.
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            onKey(k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK ? Key::Back
                  : k == SDLK_F11                                             ? Key::FullScreen
                                                                              : Key::Other);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
#ifndef __EMSCRIPTEN__
                // In a browser the page keeps playing while it can be seen, focused or not, as a
                // video does; only hiding it (another tab, the home screen) is the background.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: onFocus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: onFocus(true); break;
#endif
                case SDL_WINDOWEVENT_HIDDEN: onFocus(false); break;
                case SDL_WINDOWEVENT_SHOWN: onFocus(true); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: onResized(); break;
                default: break;
            }
            break;
        default: break;
    }
}

void DesktopWindow::onMouse(MousePhase phase, int x, int y) {
    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    switch (phase) {
        case MousePhase::Down:
            mouseDown_ = true;
            touches.touchBegan(0, toDesign(x, y));
            break;
        case MousePhase::Move:
            if (mouseDown_) touches.touchMoved(0, toDesign(x, y));
            break;
        case MousePhase::Up:
            // No touch is open if the press was never seen here or onFocus already cancelled it.
            if (!mouseDown_) break;
            mouseDown_ = false;
            touches.touchEnded(0, toDesign(x, y));
            break;
    }
}

void DesktopWindow::onKey(Key key) {
    if (key == Key::Back) Director::getInstance()->dispatchBackKey();
    else if (key == Key::FullScreen) toggleFullscreen();
}

void DesktopWindow::onFocus(bool gained) {
    Application* app = Application::getInstance();
    if (gained) {
        if (app) app->enterForeground();
        return;
    }
    // A press that was going on when focus went will never see its release.
    if (mouseDown_) {
        // Clearing the flag makes a late release do nothing, and the touch is cancelled before the
        // application enters the background.
        mouseDown_ = false;
        Director::getInstance()->getTouchDispatcher().touchCancelled(0, Vec2());
    }
    if (app) app->enterBackground();
}

void DesktopWindow::setSize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
    // Updates the Director now, without waiting for the resize event to be pumped.
    syncFrameSize();
}

void DesktopWindow::toggleFullscreen() {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    syncFrameSize();
}

bool DesktopWindow::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

}  // namespace eng
