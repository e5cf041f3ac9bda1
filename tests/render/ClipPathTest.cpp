// Clips drawn straight onto the output must look as they do through render targets: each scene
// is drawn both ways on both back ends, at a view scale of 1.25 so edges fall between pixels.
// Only pixels on a stencil's edge may differ (the two ways round an edge through a pixel
// differently); everywhere else the pictures agree within blending's rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Pixels.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"

using namespace eng;

namespace {

constexpr int kW = 200, kH = 100;  // pixels; the design area is 160 x 80

using pixels::quad;

// A polygon of `sides` around a centre, as a fan: circles and ellipses in stencils.
void disc(Renderer& r, Vec2 c, float rx, float ry, Color4B col, int sides = 24) {
    std::vector<Vertex> v{{c, col, {}}};
    std::vector<int> idx;
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * float(i) / float(sides);
        v.push_back({{c.x + rx * std::cos(a), c.y + ry * std::sin(a)}, col, {}});
        idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % sides});
    }
    r.drawTriangles(nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()), BlendMode::Alpha);
}

struct Textures {
    Texture2D* round = nullptr;    // opaque disc on transparent, soft rim (threshold matters)
    Texture2D* pattern = nullptr;  // a coloured checkerboard
    Textures() {
        Image img;
        img.resize(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f);
                img.setPixel(x, y, {255, 255, 255, uint8_t(std::clamp(int((16.f - d) * 64.f), 0, 255))});
            }
        round = Texture2D::createWithImage(img);
        round->retain();
        Image pat;
        pat.resize(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pat.setPixel(x, y, (x + y) % 2 ? Color4B{250, 80, 20, 255} : Color4B{20, 90, 240, 200});
        pattern = Texture2D::createWithImage(pat);
        pattern->retain();
    }
    ~Textures() {
        round->release();
        pattern->release();
    }
};

// The ground every scene is drawn over: a gradient with texture, so any wrong pixel shows.
void ground(Renderer& r, const Textures& t) {
    Vertex v[4] = {{{0, 0}, {255, 0, 0, 255}, {0, 4}},
                   {{160, 0}, {0, 255, 0, 255}, {8, 4}},
                   {{0, 80}, {0, 0, 255, 255}, {0, 0}},
                   {{160, 80}, {255, 255, 255, 255}, {8, 0}}};
    r.drawQuad(nullptr, v);
    quad(r, t.pattern, {0, 0, 160, 80}, {255, 255, 255, 90});
}

struct Scene {
    const char* name;
    bool direct;    // the direct path takes it (else the targets do)
    bool textured;  // textured content, which the software renderer's targets blur
    std::function<void(Renderer&, const Textures&, int frame)> draw;
};

const Scene kScenes[] = {
    {"dim layer with two mask-texture holes", true, false,
     [](Renderer& r, const Textures& t, int) {
         r.beginClip(true, 0.5f);
         quad(r, t.round, {20.3f, 10.6f, 37.1f, 30.2f}, {255, 255, 255, 255});
         quad(r, t.round, {90.5f, 30.5f, 50, 40}, {255, 255, 255, 0});  // transparent still cuts
         r.beginClipContent();
         quad(r, nullptr, {0, 0, 160, 80}, {10, 10, 10, 160});
         r.endClip();
     }},
    {"dim layer with a rectangle, an ellipse and a triangle cut out", true, false,
     [](Renderer& r, const Textures& t, int) {
         r.beginClip(true, 1.f);
         quad(r, t.pattern, {10.2f, 10.7f, 30.3f, 20.1f}, {255, 255, 255, 255});  // whole quad counts
         disc(r, {90, 40}, 25.3f, 14.6f, {0, 0, 0, 0});
         Vertex tri[3] = {{{120, 5}, {}, {}}, {{155, 20}, {}, {}}, {{130, 70}, {}, {}}};
         const int idx[3] = {0, 1, 2};
         r.drawTriangles(nullptr, tri, 3, idx, 3, BlendMode::Alpha);
         r.beginClipContent();
         quad(r, nullptr, {0, 0, 160, 80}, {0, 0, 0, 120});
         r.endClip();
     }},
    {"textured and shaded content inside a disc", true, true,
     [](Renderer& r, const Textures& t, int) {
         r.beginClip(false, 1.f);
         disc(r, {80, 40}, 33.7f, 33.7f, {255, 255, 255, 255}, 40);
         r.beginClipContent();
         Vertex v[4] = {{{30, 0}, {255, 255, 0, 255}, {0, 2}},
                        {{140, 0}, {0, 255, 255, 128}, {3, 2}},
                        {{30, 80}, {255, 0, 255, 255}, {0, 0}},
                        {{140, 80}, {255, 255, 255, 40}, {3, 0}}};
         r.drawQuad(t.pattern, v);
         quad(r, nullptr, {60, 20, 40, 40}, {0, 0, 0, 100}, BlendMode::Additive);
         r.endClip();
     }},
    {"content inside a rectangle (the clip rectangle does it)", true, true,
     [](Renderer& r, const Textures& t, int) {
         r.beginClip(false, 1.f);
         quad(r, nullptr, {30.4f, 20.2f, 70.5f, 40.3f}, {255, 255, 255, 255});
         r.beginClipContent();
         quad(r, t.pattern, {0, 0, 160, 80}, {255, 255, 255, 255});
         r.endClip();
     }},
    {"holes that move from frame to frame", true, false,
     [](Renderer& r, const Textures& t, int frame) {
         r.beginClip(true, 0.5f);
         quad(r, t.round, {10.f + 37.3f * float(frame), 20, 40, 40}, {255, 255, 255, 255});
         r.beginClipContent();
         quad(r, nullptr, {0, 0, 160, 80}, {10, 10, 10, 200});
         r.endClip();
     }},
    {"a clip inside a scissor keeps to it", true, false,
     [](Renderer& r, const Textures& t, int) {
         r.pushScissor({20, 10, 100, 50});
         r.beginClip(true, 0.5f);
         quad(r, t.round, {50, 20, 40, 40}, {255, 255, 255, 255});
         r.beginClipContent();
         quad(r, nullptr, {0, 0, 160, 80}, {0, 0, 0, 200});
         r.endClip();
         r.popScissor();
         quad(r, nullptr, {130, 60, 20, 15}, {255, 255, 255, 255});  // after the pop: unclipped
     }},
    {"empty stencils: inverted shows all, plain shows nothing", true, false,
     [](Renderer& r, const Textures&, int) {
         r.beginClip(true, 0.5f);
         r.beginClipContent();
         quad(r, nullptr, {0, 0, 80, 80}, {0, 0, 0, 150});
         r.endClip();
         r.beginClip(false, 0.5f);
         r.beginClipContent();
         quad(r, nullptr, {80, 0, 80, 80}, {255, 255, 255, 255});
         r.endClip();
     }},
    {"a clip holding a clip takes the targets", false, true,
     [](Renderer& r, const Textures& t, int) {
         r.beginClip(true, 0.5f);
         quad(r, t.round, {20, 10, 50, 50}, {255, 255, 255, 255});
         r.beginClipContent();
         quad(r, nullptr, {0, 0, 160, 80}, {0, 0, 0, 140});
         r.beginClip(false, 1.f);
         disc(r, {110, 40}, 30, 30, {255, 255, 255, 255});
         r.beginClipContent();
         quad(r, t.pattern, {60, 0, 100, 80}, {255, 255, 255, 255});
         r.endClip();
         r.endClip();
     }},
    {"a stencil with a scissor in it takes the targets", false, false,
     [](Renderer& r, const Textures& t, int) {
         r.beginClip(true, 0.5f);
         r.pushScissor({0, 0, 60, 80});
         quad(r, t.round, {30, 10, 60, 60}, {255, 255, 255, 255});
         r.popScissor();
         r.beginClipContent();
         quad(r, nullptr, {0, 0, 160, 80}, {0, 0, 0, 170});
         r.endClip();
     }},
};

class ClipPath : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        static SdlRenderer* gl = SdlRenderer::createOffscreen(kW, kH).release();
        if (GetParam()) {
            r = gl;
            if (!r || r->kind() != SdlRenderer::Kind::OffscreenGL) GTEST_SKIP() << "no offscreen GL here";
        } else {
            sw = SdlRenderer::createSoftware(kW, kH);
            r = sw.get();
        }
        ASSERT_TRUE(r);
        r->setDesignSize({160, 80});
    }
    void TearDown() override {
        if (r) r->setDirectClips(true);
        AutoreleasePool::instance().drain();
    }
    Image shot(const Scene& s, const Textures& t, bool direct, int frame) {
        r->setDirectClips(direct);
        r->beginFrame();
        ground(*r, t);
        s.draw(*r, t, frame);
        r->requestCapture();
        r->endFrame();
        targets = r->stats().clipTargets;
        return r->capture();
    }
    std::unique_ptr<SdlRenderer> sw;
    SdlRenderer* r = nullptr;
    int targets = 0;
};

// Pixels of `a` and `b` differing by more than `tol` in a channel, and those of them farther
// than `reach` pixels from an edge of `edges` (a picture of what the clip shows: a pixel whose
// neighbours differ from it there is on an edge).
struct Diff {
    int differing = 0, offEdge = 0, max = 0;
};
Diff compare(const Image& a, const Image& b, const Image& edges, int tol, int reach) {
    Diff d;
    auto ch = [](Color4B p, Color4B q) {
        return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    };
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const int v = ch(a.pixel(x, y), b.pixel(x, y));
            d.max = std::max(d.max, v);
            if (v <= tol) continue;
            ++d.differing;
            bool edge = false;
            for (int dy = -reach; dy <= reach && !edge; ++dy)
                for (int dx = -reach; dx <= reach && !edge; ++dx) {
                    const int nx = std::clamp(x + dx, 0, a.width - 1),
                              ny = std::clamp(y + dy, 0, a.height - 1);
                    edge = ch(edges.pixel(x, y), edges.pixel(nx, ny)) > 0;
                }
            if (!edge) ++d.offEdge;
        }
    return d;
}

}  // namespace

TEST_P(ClipPath, DirectClipsLookAsThroughTargets) {
    Textures t;
    for (const Scene& s : kScenes) {
        SCOPED_TRACE(s.name);
        for (int frame = 0; frame < 3; ++frame) {
            const Image viaTargets = shot(s, t, false, frame);
            EXPECT_GT(targets, 0);
            const Image direct = shot(s, t, true, frame);
            if (s.direct)
                EXPECT_EQ(targets, 0) << "the direct path did not take it";
            else
                EXPECT_GT(targets, 0);
            // The software renderer's copies between targets shift and fade textured content
            // (the direct path draws it as an unclipped draw would); its geometry is checked
            // on GL, where the targets are exact.
            if (s.textured && !GetParam()) continue;
            // Where the edges are: the scene over grey, the outline of what the clip shows.
            r->setDirectClips(false);
            r->beginFrame();
            quad(*r, nullptr, {0, 0, 160, 80}, {128, 128, 128, 255});
            s.draw(*r, t, frame);
            r->requestCapture();
            r->endFrame();
            Image edges = r->capture();
            // The software renderer rounds a scaled mask's texels to pixels its own way: its edges
            // may sit two pixels over.
            const Diff d = compare(direct, viaTargets, edges, 3, GetParam() ? 1 : 2);
            EXPECT_EQ(d.offEdge, 0) << "frame " << frame << ": " << d.offEdge
                                    << " pixels off the edges differ (max " << d.max << ")";
            // An edge shifted by a pixel at most: a fraction of the stencil's outline.
            EXPECT_LT(d.differing, kW * kH / 40) << "frame " << frame;
        }
    }
}

TEST_P(ClipPath, HolesShowTheGroundAndTheDimLayerElsewhere) {
    Textures t;
    r->setDirectClips(true);
    r->beginFrame();
    quad(*r, nullptr, {0, 0, 160, 80}, {200, 200, 200, 255});
    kScenes[0].draw(*r, t, 0);
    r->requestCapture();
    r->endFrame();
    EXPECT_EQ(r->stats().clipTargets, 0);
    // Design (x, y) to pixels at the 1.25 scale.
    auto at = [&](float x, float y) { return pixels::at(r->capture(), x * 1.25f, y * 1.25f); };
    EXPECT_TRUE(pixels::near(at(38, 25), {200, 200, 200})) << "inside the first hole";
    EXPECT_TRUE(pixels::near(at(115, 50), {200, 200, 200})) << "inside the transparent hole";
    // 200 * (1 - 160/255) + 10 * 160/255 = 80.8
    EXPECT_TRUE(pixels::near(at(5, 75), {81, 81, 81})) << "the dim layer";
    EXPECT_TRUE(pixels::near(at(21, 11), {81, 81, 81})) << "a mask texel under the threshold";
}

// The software renderer's dim layer is blended by our own loop, not the renderer's fill: each
// pixel must come out as that fill makes it (colour and destination each times its share,
// divided by 255 and cut), only where the stencil and the scissor let it.
TEST_P(ClipPath, SoftwareDimLayerBlendsAsTheRenderersFill) {
    if (GetParam()) GTEST_SKIP() << "the software renderer's own path";
    Textures t;
    const Image plain = shot({"ground", true, false, [](Renderer&, const Textures&, int) {}}, t, true, 0);
    const Color4B dim{10, 30, 200, 150};
    const Image dimmed = shot({"dim", true, false,
                               [&dim](Renderer& r, const Textures& tx, int) {
                                   r.pushScissor({16, 8, 128, 64});
                                   r.beginClip(true, 0.5f);
                                   quad(r, tx.round, {20, 10, 50, 50}, {255, 255, 255, 255});
                                   disc(r, {115, 40}, 25, 20, {255, 255, 255, 255});
                                   r.beginClipContent();
                                   quad(r, nullptr, {0, 0, 160, 80}, dim);
                                   r.endClip();
                                   r.popScissor();
                               }},
                              t, true, 0);
    EXPECT_EQ(targets, 0);
    auto blend = [&dim](uint8_t d, uint8_t c) { return uint8_t(d * (255 - dim.a) / 255 + c * dim.a / 255); };
    int blended = 0, kept = 0, wrong = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color4B g = plain.pixel(x, y), p = dimmed.pixel(x, y);
            const bool same = p.r == g.r && p.g == g.g && p.b == g.b;
            const bool dimmedRight = p.r == blend(g.r, dim.r) && p.g == blend(g.g, dim.g) && p.b == blend(g.b, dim.b);
            // The scissor is design (16, 8)-(144, 72): pixels 20..180 by 10..90 at 1.25.
            const bool inScissor = x >= 20 && x < 180 && y >= 10 && y < 90;
            if (dimmedRight && inScissor) ++blended;
            else if (same) ++kept;
            else ++wrong;
            if (!inScissor) { EXPECT_TRUE(same) << "outside the scissor at " << x << ", " << y; }
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(blended, 160 * 80 / 2);
    EXPECT_GT(kept - (kW * kH - 160 * 80), 1000) << "the holes show the ground";
}

INSTANTIATE_TEST_SUITE_P(Render, ClipPath, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OffscreenGL" : "Software"; });
