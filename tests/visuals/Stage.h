#pragma once

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// A running scene with a renderer that remembers clip rectangles, and helpers to drive frames
// and fingers the way the host does.
class RecordingRenderer : public eng::Renderer {
public:
    void beginFrame() override {
        stats_.reset();
        scissors.clear();
        quads = 0;
        calls = 0;
        last.clear();
    }
    void endFrame() override {}
    void drawTriangles(const eng::Texture2D*, const eng::Vertex* v, int vertexCount, const int*, int,
                       eng::BlendMode blend) override {
        quads += vertexCount / 4;
        ++calls;
        lastBlend = blend;
        last.assign(v, v + vertexCount);
    }
    void pushScissor(const eng::Rect& world) override { scissors.push_back(world); }

    std::vector<eng::Rect> scissors;
    int quads = 0;
    int calls = 0;
    std::vector<eng::Vertex> last;  // the vertices of the last submission
    eng::BlendMode lastBlend = eng::BlendMode::Alpha;
};

class Stage {
public:
    Stage() {
        auto* d = eng::Director::getInstance();
        d->setRenderer(&renderer);
        scene = eng::Scene::create();
        d->runWithScene(scene);
    }
    ~Stage() {
        eng::Director::purge();
        eng::AutoreleasePool::instance().drain();
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop();
    }
    eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }
    void tap(eng::Vec2 p) {
        touches().touchBegan(1, p);
        frames();
        touches().touchEnded(1, p);
        frames();
    }
    // A finger from a to b in `steps` moves, one per frame, then lifted at once.
    void drag(eng::Vec2 a, eng::Vec2 b, int steps, bool lift = true) {
        touches().touchBegan(1, a);
        frames();
        for (int i = 1; i <= steps; ++i) {
            touches().touchMoved(1, a + (b - a) * (static_cast<float>(i) / steps));
            frames();
        }
        if (lift) touches().touchEnded(1, b);
    }

    RecordingRenderer renderer;
    eng::Scene* scene = nullptr;
};
