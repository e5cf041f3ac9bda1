/*
 * Stands in for a drawing back end: it copies each triangle submission into a list and counts
 * clips without cutting anything.
 */
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

// Keeps every submission so tests can look at the exact geometry nodes produce.
struct RecordingRenderer : eng::Renderer {
    struct Call {
        // Borrowed, so compare or read it only while the texture lives.
        const eng::Texture2D* texture;
        std::vector<eng::Vertex> vertices;
        std::vector<int> indices;
        eng::BlendMode blend;
    };
    std::vector<Call> calls;
    // Neither counter is reset by beginFrame; a depth of 0 after a frame means begins and ends
    // matched.
    int clipDepth = 0, clips = 0;

    void beginFrame() override { calls.clear(); }
    void endFrame() override {}
    void drawTriangles(const eng::Texture2D* t, const eng::Vertex* v, int n, const int* idx, int ni,
                       eng::BlendMode b) override {
        // Copies both arrays, so a record stays valid after the caller's buffers are gone.
        calls.push_back({t, std::vector<eng::Vertex>(v, v + n), std::vector<int>(idx, idx + ni), b});
    }
    void beginClip(bool, float) override {
        ++clipDepth;
        ++clips;
    }
    void endClip() override { --clipDepth; }
};
