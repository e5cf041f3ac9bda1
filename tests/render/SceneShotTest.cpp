// Renders one small scene of every drawing node through the pixel back ends, probes pixels at
// known points and keeps the picture in the build folder for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "Pixels.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

using namespace eng;
using pixels::at;
using pixels::near;
using pixels::solid;

namespace {

// No node in the scene is drawn in this colour, so a probe that expects it checks that nothing
// covers the spot.
const Color4B kGround{40, 40, 60, 255};

// A line drawn by a node itself every frame, the way the link bolt draws.
class LineNode : public Node {
public:
    ENG_CREATE_FUNC(LineNode)
    void draw(Renderer* r, const AffineTransform& m) override {
        // The points are in the node's own space. The test leaves the node and its root at the
        // origin, so they are scene points as well.
        DrawNode::drawLine(r, m, Vec2(400, 250), Vec2(600, 250), Color4B{255, 255, 0, 255}, 6);
    }
};

// Files the image under a key, so that nodes can also find it by name, as the nine-slice panel
// does with "t/frame". Adding a key here puts it in the shared cache, which TearDown empties.
Texture2D* texture(const std::string& key, Image img) {
    Texture2D* t = Texture2D::createWithImage(std::move(img));
    TextureCache::getInstance()->addTexture(key, t);
    return t;
}

// Bitmap font with two block glyphs: 'A' and 'B' are 20 x 30 white blocks advancing 24.
std::string writeFont(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    solid(64, 32, {255, 255, 255, 255}).savePng((dir / "blocks.png").string());
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. The page is named without a folder and lies next to the .fnt file. With
    // the kerning, B starts at 24 - 2 = 22, which leaves a gap of two pixels after the 20-pixel A.
    std::ofstream(dir / "blocks.fnt") << "info face=\"blocks\" size=30\n"
                                         "common lineHeight=32 base=26 scaleW=64 scaleH=32 pages=1\n"
                                         "page id=0 file=\"blocks.png\"\n"
                                         "chars count=2\n"
                                         "char id=65 x=0 y=0 width=20 height=30 xoffset=0 yoffset=1 xadvance=24\n"
                                         "char id=66 x=30 y=0 width=20 height=30 xoffset=0 yoffset=1 xadvance=24\n"
                                         "kerning first=65 second=66 amount=-2\n";
    return (dir / "blocks.fnt").string();
}

// Lays the nodes out on a 640 x 960 view with y up. The probe table in the test is worked out from
// these positions, so change both together. "t/frame" must be in the texture cache before the
// call, and tags 1 and 2 let the test find the two labels again.
Node* buildScene(const std::string& fontFile) {
    Node* root = Node::create();
    root->addChild(LayerColor::create(kGround));

    Sprite* rotated = Sprite::createWithTexture(texture("t/red", solid(100, 60, {255, 0, 0, 255})));
    rotated->setPosition(120, 840);
    // The 100 x 60 sprite now stands 60 wide and 100 tall, covering x 90 to 150 and y 790 to 890.
    // The probe at y 885 is inside only because of the turn, and the one at x 160 is outside for
    // the same reason.
    rotated->setRotation(90);
    root->addChild(rotated);

    Sprite* scaled = Sprite::createWithTexture(texture("t/green", solid(40, 40, {0, 255, 0, 255})));
    scaled->setPosition(300, 840);
    // 40 x 40 becomes 80 x 20: x 260 to 340 and y 830 to 850, so x 335 is covered and y 855 is
    // not.
    scaled->setScaleX(2.f);
    scaled->setScaleY(0.5f);
    root->addChild(scaled);

    Texture2D* white = texture("t/white", solid(60, 60, {255, 255, 255, 255}));
    Sprite* tinted = Sprite::createWithTexture(white);
    tinted->setPosition(450, 840);
    tinted->setColor(Color3B{0, 0, 255});
    root->addChild(tinted);

    Node* half = Node::create();  // cascades its opacity to the sprite in it
    half->setCascadeOpacityEnabled(true);
    root->addChild(half);
    // Set before the sprite is added, so the opacity also has to reach a child that arrives later.
    // White at 128 / 255 over the ground's 40 gives about 128 + 20 = 148, and over its blue of 60
    // about 158.
    half->setOpacity(128);
    Sprite* faded = Sprite::createWithTexture(white);
    faded->setPosition(570, 840);
    half->addChild(faded);

    Scale9Sprite* panel = Scale9Sprite::create("t/frame");
    // Covers x 50 to 250 and y 660 to 740. The frame image has a 10-pixel yellow border, so (55,
    // 665) falls in a corner and (245, 700) in the right edge.
    panel->setPreferredSize(Size(200, 80));
    panel->setPosition(150, 700);
    root->addChild(panel);

    LabelTTF* ttf = LabelTTF::create("Pair Burst", "", 40);
    ttf->setPosition(450, 700);
    ttf->setColor(Color3B{255, 255, 255});
    ttf->setTag(1);
    root->addChild(ttf);

    LabelBMFont* bm = LabelBMFont::create("AB", fontFile);
    // With the anchor at the bottom-left, A covers x 100 to 120 and B x 122 to 142. The probe at x
    // 121 falls in the kerned gap.
    bm->setAnchorPoint(Vec2(0, 0));
    bm->setPosition(100, 600);
    bm->setColor(Color3B{255, 0, 255});
    bm->setTag(2);
    root->addChild(bm);

    Sprite* barSprite = Sprite::createWithTexture(texture("t/bar", solid(200, 20, {255, 255, 255, 255})));
    // The tint is put on the source sprite, not on the timer, and still has to show in the drawn
    // bar.
    barSprite->setColor(Color3B{255, 128, 0});
    ProgressTimer* bar = ProgressTimer::create(barSprite);
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    // The bar spans x 50 to 250, and 30 percent of 200 is 60, so it shows up to x 110: the probe
    // at 60 is lit and the one at 150 is not.
    bar->setPercentage(30);
    bar->setPosition(150, 520);
    root->addChild(bar);

    Sprite* dial = Sprite::createWithTexture(texture("t/dial", solid(100, 100, {0, 200, 0, 255})));
    // No type is set, so this counts on a new timer being radial. 30 percent is 108 degrees
    // clockwise from twelve: 45 degrees (1:30) is inside, while 180 and 315 are outside.
    ProgressTimer* radial = ProgressTimer::create(dial);
    radial->setPercentage(30);
    radial->setPosition(450, 520);
    root->addChild(radial);

    // Inverted clipping: a veil over a band with a hole shaped by the opaque left half of a
    // texture whose right half is transparent.
    Image holeImg = solid(80, 80, {255, 255, 255, 255});
    // Only the alpha changes; the colour stays white, so the hole's shape can come from nothing
    // but alpha.
    for (int y = 0; y < 80; ++y)
        for (int x = 40; x < 80; ++x) holeImg.setPixel(x, y, {255, 255, 255, 0});
    Sprite* hole = Sprite::createWithTexture(texture("t/hole", std::move(holeImg)));
    hole->setPosition(250, 380);
    Node* stencil = Node::create();
    stencil->addChild(hole);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    // The veil covers 400 x 160 from the clip node's corner at (50, 300), that is x 50 to 450 and
    // y 300 to 460 in the scene.
    clip->addChild(LayerColor::create(Color4B{0, 0, 0, 255}, 400, 160));
    clip->setPosition(50, 300);
    clip->getChildren()[0]->setPosition(0, 0);
    root->addChild(clip);
    // Centred here, the 80-pixel stencil covers scene x 210 to 290 with its opaque half ending at
    // 250. So the ground shows at x 230 and the veil remains at x 275.
    hole->setPosition(200, 80);  // in the clipping node's space: world (250, 380)

    DrawNode* shapes = DrawNode::create();
    shapes->drawSegment(Vec2(400, 200), Vec2(600, 200), 4, Color4F{1, 0, 0, 1});
    shapes->drawDot(Vec2(100, 150), 20, Color4F{0, 1, 1, 1});
    root->addChild(shapes);
    root->addChild(LineNode::create());
    return root;
}

// Counts near-white pixels in the rectangle, leaving out its right and top edges. All three
// channels must pass 200, which rules out the ground, the coloured shapes and the dim edges of
// smoothed glyphs. The rectangle must lie inside the capture, as no bounds are checked here.
int countBright(const Image& shot, Rect design) {
    int n = 0;
    for (int y = int(design.getMinY()); y < int(design.getMaxY()); ++y)
        for (int x = int(design.getMinX()); x < int(design.getMaxX()); ++x) {
            Color4B c = at(shot, float(x), float(y));
            if (c.r > 200 && c.g > 200 && c.b > 200) ++n;
        }
    return n;
}

class SceneShot : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        dir = std::filesystem::path(PAIRBURST_BINARY_DIR) / "render-shots";
        // Both cases may run at once in separate processes: each writes its font apart.
        fontFile = writeFont(dir / ("font-" + std::to_string(::getpid())));
        // Has to be cached before buildScene runs, since the panel looks it up by key.
        Image frame = solid(30, 30, {0, 255, 255, 255}, 10, {255, 255, 0, 255});
        texture("t/frame", std::move(frame));
        // One GL context for the process: unloading Mesa at exit would lose its allocations.
        static SdlRenderer* gl = SdlRenderer::createOffscreen(640, 960).release();
        if (GetParam()) {
            r = gl;
            // A skip here still goes through TearDown, so the font folder written above is removed
            // in that case too.
            if (!r || r->kind() != SdlRenderer::Kind::OffscreenGL) GTEST_SKIP() << "no offscreen GL here";
        } else {
            sw = SdlRenderer::createSoftware(640, 960);
            r = sw.get();
        }
    }
    void TearDown() override {
        // Textures, fonts and pooled nodes go first; the software renderer is a fixture member and
        // is destroyed only after this has run.
        TextureCache::getInstance()->removeAllTextures();
        BitmapFont::purgeCache();
        AutoreleasePool::instance().drain();
        std::error_code ec;
        // Removes only this process's font folder, so the saved pictures stay. The error code
        // keeps a failed removal from throwing.
        std::filesystem::remove_all(std::filesystem::path(fontFile).parent_path(), ec);
    }
    std::filesystem::path dir;
    std::string fontFile;
    std::unique_ptr<SdlRenderer> sw;
    SdlRenderer* r = nullptr;
};

}  // namespace

TEST_P(SceneShot, DrawsEveryNodeKindWhereItBelongs) {
    Node* root = buildScene(fontFile);
    ASSERT_NE(root, nullptr);
    r->beginFrame();
    // The root is visited directly, without a Director or a running scene, so no action or update
    // runs before the picture is taken.
    root->visit(r, AffineTransform::identity());
    r->requestCapture();
    r->endFrame();
    const Image& shot = r->capture();
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 960);
    // Named after the back end, so that the two runs do not overwrite each other's picture.
    std::string name = std::string("scene-") + (GetParam() ? "gl" : "software") + ".png";
    // Saved before the probes are compared, so there is a picture to look at when they fail.
    ASSERT_TRUE(shot.savePng((dir / name).string()));

    struct Probe {
        const char* what;
        float x, y;
        Color4B want;
    };
    // Points are in design space with y up. Many nodes have a pair: one point that is covered only
    // if the transform or clip is right, and one just outside that must stay ground.
    const Probe probes[] = {
        {"ground", 20, 20, kGround},
        {"rotated sprite, long side upright", 120, 885, {255, 0, 0, 255}},
        {"rotated sprite, short side across", 160, 840, kGround},
        {"scaled sprite, stretched x", 335, 840, {0, 255, 0, 255}},
        {"scaled sprite, squashed y", 300, 855, kGround},
        {"tinted sprite", 450, 840, {0, 0, 255, 255}},
        {"cascaded half opacity", 570, 840, {148, 148, 158, 255}},
        {"nine-slice corner keeps its size", 55, 665, {255, 255, 0, 255}},
        {"nine-slice centre stretches", 150, 700, {0, 255, 255, 255}},
        {"nine-slice edge", 245, 700, {255, 255, 0, 255}},
        {"bitmap glyph A", 110, 615, {255, 0, 255, 255}},
        {"kerned gap between glyphs", 121, 615, kGround},
        {"bitmap glyph B", 130, 615, {255, 0, 255, 255}},
        {"bar at 30 % shown", 60, 520, {255, 128, 0, 255}},
        {"bar beyond 30 % hidden", 150, 520, kGround},
        {"radial: 1:30 inside 30 %", 470, 540, {0, 200, 0, 255}},
        {"radial: 6 o'clock outside", 450, 490, kGround},
        {"radial: 10:30 outside", 430, 540, kGround},
        {"veil", 100, 350, {0, 0, 0, 255}},
        {"hole over the stencil's opaque texels", 230, 380, kGround},
        {"no hole where the stencil is transparent", 275, 380, {0, 0, 0, 255}},
        {"segment", 500, 200, {255, 0, 0, 255}},
        {"dot", 100, 150, {0, 255, 255, 255}},
        {"immediate line", 500, 250, {255, 255, 0, 255}},
    };
    // Uses EXPECT, so one run reports every probe that is off and names it.
    for (const Probe& p : probes) EXPECT_TRUE(near(at(shot, p.x, p.y), p.want)) << p.what;

    auto* ttf = static_cast<LabelTTF*>(root->getChildByTag(1));
    Size ts = ttf->getContentSize();
    EXPECT_GT(ts.width, 150);
    EXPECT_GT(ts.height, 35);
    // The label's position is its centre, so its box starts half its size to the left and below.
    // The size depends on the font, which is why it is read and not written as a number.
    Rect box(450 - ts.width / 2, 700 - ts.height / 2, ts.width, ts.height);
    EXPECT_GT(countBright(shot, box), 300) << "label glyphs drawn inside its box";
    auto* bm = static_cast<LabelBMFont*>(root->getChildByTag(2));
    // A advances 24, the kerning takes back 2 and B advances 24: 46 wide, and one line of 32 high.
    EXPECT_EQ(bm->getContentSize(), Size(46, 32));
}

INSTANTIATE_TEST_SUITE_P(Render, SceneShot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OffscreenGL" : "Software"; });
