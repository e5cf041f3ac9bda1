#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace pixels {

// A w x h texture of one colour, or with `border` pixels of a second colour round the edge.
inline eng::Image solid(int w, int h, eng::Color4B c, int border = 0, eng::Color4B edge = {}) {
    eng::Image img;
    img.resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool e = x < border || y < border || x >= w - border || y >= h - border;
            img.setPixel(x, y, e ? edge : c);
        }
    return img;
}

// Pixel of a capture at a design point, for captures whose pixels match design points 1:1.
inline eng::Color4B at(const eng::Image& shot, float x, float y) {
    return shot.pixel(int(x), shot.height - 1 - int(y));
}

inline ::testing::AssertionResult near(eng::Color4B got, eng::Color4B want, int tol = 4) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << ","
                                         << int(want.b) << ")";
}

// Design rectangle `rc` drawn as one quad in colour `c`, the texture (if any) upright over it.
inline void quad(eng::Renderer& r, const eng::Texture2D* tex, eng::Rect rc, eng::Color4B c,
                 eng::BlendMode b = eng::BlendMode::Alpha) {
    eng::Vertex v[4] = {{{rc.getMinX(), rc.getMinY()}, c, {0, 1}},
                        {{rc.getMaxX(), rc.getMinY()}, c, {1, 1}},
                        {{rc.getMinX(), rc.getMaxY()}, c, {0, 0}},
                        {{rc.getMaxX(), rc.getMaxY()}, c, {1, 0}}};
    r.drawQuad(tex, v, b);
}

}  // namespace pixels
