#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

// Pixel back end over an SDL renderer: the accelerated renderer of a window, OpenGL on the
// offscreen video driver, or the software renderer on a memory surface. A frame is recorded
// while the scene is visited and played back at endFrame, so stencil clipping can run its
// passes from one traversal. A clip is drawn directly where its stencil can be followed on the
// CPU (the content cut to the stencil's pixel rectangles, one pass); otherwise through render
// targets with only the standard blend modes, which every SDL back end has (the software
// renderer refuses custom ones).
class SdlRenderer : public Renderer {
public:
    enum class Kind { Window, OffscreenGL, Software };

    // Draws into `window` with its accelerated renderer (software if none); the window stays
    // the caller's.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    // A pixel target of w x h without a display: OpenGL on the offscreen driver when it can be
    // had (and `allowGL`), the software renderer on a surface otherwise.
    static std::unique_ptr<SdlRenderer> createOffscreen(int w, int h, bool allowGL = true);
    static std::unique_ptr<SdlRenderer> createSoftware(int w, int h);
    ~SdlRenderer() override;

    Kind kind() const { return kind_; }
    std::string backendName() const;  // the SDL render driver's name, e.g. "opengl", "software"
    // The GL driver's renderer string (e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"); "" without GL.
    std::string deviceName() const;

    bool drawsPixels() const override { return true; }
    void beginFrame() override;
    void endFrame() override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendMode blend) override;
    void pushScissor(const Rect& world) override;
    void popScissor() override;
    void beginClip(bool inverted, float alphaThreshold) override;
    void beginClipContent() override;
    void endClip() override;

    // Design resolution with a fixed height: its height always fills the output's height, the
    // visible width follows the output's aspect and stays centred on the design area.
    void setDesignSize(Size s) { design_ = s; }
    void setClearColor(Color4B c) { clear_ = c; }

    // Clips whose stencil allows it are drawn straight onto the output, their content cut to the
    // stencil's pixels (the default); off, every clip goes through render targets, the general
    // path, which the direct one must match.
    void setDirectClips(bool on);

    // Waits until the last frame's pixels are drawn (a GL driver may still be drawing them when
    // endFrame returns): for measuring frames.
    void finishFrame();

    // The next endFrame copies the finished frame into capture() before presenting it.
    void requestCapture() { captureNext_ = true; }
    const Image& capture() const { return capture_; }
    bool saveCapture(const std::string& path) const { return capture_.savePng(path); }

private:
    struct Impl;
    SdlRenderer(Kind kind, SDL_Renderer* r, SDL_Window* ownedWindow, void* ownedSurface);
    std::unique_ptr<Impl> impl_;
    Kind kind_;
    Size design_{640.f, 960.f};
    void fitView();
    Color4B clear_{0, 0, 0, 255};
    bool captureNext_ = false;
    Image capture_;
};

}  // namespace eng
