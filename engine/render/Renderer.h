#pragma once

namespace eng {

// Drawing back end the scene is submitted to once per frame. The visuals layer extends this
// interface (textured geometry, clipping, screenshots); the director only brackets a frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
};

}  // namespace eng
