#include <gtest/gtest.h>

#include <memory>

#include "Pixels.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"

using namespace eng;

namespace {

using pixels::quad;

// Design point (x, y up) to the capture's pixel, for a 1:1 view.
Color4B at(const SdlRenderer& r, float x, float y) { return pixels::at(r.capture(), x, y); }

// The back ends must agree closely here: a tighter tolerance than the scene shots use.
::testing::AssertionResult near(Color4B got, Color4B want, int tol = 3) { return pixels::near(got, want, tol); }

class Backends : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Made once, on the first test of either kind, and shared by the later ones. release()
        // gives up ownership, so it lives until the process ends.
        static SdlRenderer* gl = SdlRenderer::createOffscreen(200, 100).release();
        if (GetParam()) r = gl;
        else {
            sw = SdlRenderer::createSoftware(200, 100);
            r = sw.get();
        }
        ASSERT_TRUE(r);
        // Needs the null check above, since it reads kind(). A renderer of another kind skips the
        // test, so the software path is not tested twice under the GL name.
        if (GetParam() && r->kind() != SdlRenderer::Kind::OffscreenGL) GTEST_SKIP() << "no offscreen GL here";
        // Design size equals pixel size, which at() relies on to turn points into pixels.
        r->setDesignSize({200, 100});
    }
    void TearDown() override { AutoreleasePool::instance().drain(); }
    // Owns the software renderer of one test; r only borrows from here or from the shared GL
    // renderer.
    std::unique_ptr<SdlRenderer> sw;
    SdlRenderer* r = nullptr;
};

}  // namespace

TEST_P(Backends, BlendsBatchesAndClips) {
    // A 2x1 texture: opaque red on the left, transparent on the right.
    Image img;
    img.resize(2, 1);
    img.setPixel(0, 0, {255, 0, 0, 255});
    img.setPixel(1, 0, {0, 0, 255, 0});
    Texture2D* tex = Texture2D::createWithImage(img);
    tex->retain();

    r->beginFrame();
    quad(*r, nullptr, {0, 0, 200, 100}, {0, 0, 255, 255});         // blue ground
    quad(*r, nullptr, {10, 10, 20, 20}, {255, 255, 255, 128});     // half-transparent white
    quad(*r, nullptr, {40, 10, 20, 20}, {0, 255, 0, 255});         // two flat quads: one batch
    quad(*r, nullptr, {40, 40, 20, 20}, {0, 255, 0, 255});
    // Inverted clip: a dark veil over everything but a hole made of the texture's opaque half.
    r->beginClip(true, 0.5f);
    // The 2 x 1 texture is stretched over x 100 to 140, so its opaque half covers 100 to 120. That
    // is the hole: the probe at x 105 sees the blue ground and the one at 135 sees the veil. The
    // cut follows the texture's alpha, not the vertex alpha of 0.
    quad(*r, tex, {100, 20, 40, 40}, {255, 255, 255, 0});  // opacity 0 still cuts
    r->beginClipContent();
    quad(*r, nullptr, {80, 0, 120, 100}, {0, 0, 0, 255});
    r->endClip();
    // Plain clip: yellow only inside whole-quad stencil.
    r->beginClip(false, 1.f);
    // At threshold 1 the texture's clear half counts too, so the stencil is the full square from x
    // 160 to 180. The yellow quad is larger, and the probe at (155, 65) lies in the part that is
    // cut away.
    quad(*r, tex, {160, 70, 20, 20}, {255, 255, 255, 255});
    r->beginClipContent();
    quad(*r, nullptr, {150, 60, 50, 40}, {255, 255, 0, 255});
    r->endClip();
    // Asked for before endFrame, so that this frame is the one captured.
    r->requestCapture();
    r->endFrame();
    EXPECT_EQ(r->stats().clips, 2);

    // White at alpha 128 over blue: red and green become 255 * 128 / 255 = 128 and blue stays 255.
    EXPECT_TRUE(near(at(*r, 20, 20), {128, 128, 255}));
    EXPECT_TRUE(near(at(*r, 50, 20), {0, 255, 0}));
    EXPECT_TRUE(near(at(*r, 5, 5), {0, 0, 255}));
    EXPECT_TRUE(near(at(*r, 105, 40), {0, 0, 255})) << "hole over the texture's opaque half";
    EXPECT_TRUE(near(at(*r, 135, 40), {0, 0, 0})) << "transparent half is no hole";
    EXPECT_TRUE(near(at(*r, 90, 90), {0, 0, 0}));
    EXPECT_TRUE(near(at(*r, 170, 80), {255, 255, 0}));
    EXPECT_TRUE(near(at(*r, 155, 65), {0, 0, 0})) << "outside the stencil the veil stays";
    tex->release();
}

TEST_P(Backends, ScissorClipsAndNests) {
    r->beginFrame();
    r->pushScissor({0, 0, 100, 100});
    r->pushScissor({50, 0, 100, 50});  // intersects to x 50..100, y 0..50
    // Covers the whole view, so black at a probe means the scissor kept the quad out.
    quad(*r, nullptr, {0, 0, 200, 100}, {255, 0, 0, 255});
    r->popScissor();
    r->popScissor();
    r->requestCapture();
    r->endFrame();
    EXPECT_TRUE(near(at(*r, 75, 25), {255, 0, 0}));
    EXPECT_TRUE(near(at(*r, 25, 25), {0, 0, 0}));
    EXPECT_TRUE(near(at(*r, 75, 75), {0, 0, 0}));
    EXPECT_TRUE(near(at(*r, 150, 25), {0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Render, Backends, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OffscreenGL" : "Software"; });

TEST(NullRenderer, CountsBatchesOfOneTexture) {
    NullRenderer r;
    Image img;
    img.resize(1, 1);
    Texture2D* a = Texture2D::createWithImage(img);
    Texture2D* b = Texture2D::createWithImage(img);
    r.beginFrame();
    quad(r, a, {0, 0, 1, 1}, {});
    quad(r, a, {0, 0, 1, 1}, {});
    quad(r, b, {0, 0, 1, 1}, {});
    quad(r, b, {0, 0, 1, 1}, {}, BlendMode::Additive);
    r.endFrame();
    // The two quads of the first texture share a batch; the change of texture starts a second and
    // the change of blend mode a third. Four quads of two triangles give 8.
    EXPECT_EQ(r.stats().batches, 3);
    EXPECT_EQ(r.stats().triangles, 8);
    AutoreleasePool::instance().drain();
}
