#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/math/DesignFit.h"
#include "engine/render/Texture2D.h"

namespace eng {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "vertex layouts must match");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color), "vertex layouts must match");
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord), "vertex layouts must match");

namespace {

SDL_BlendMode toSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

// How a recorded list is played back. Clipping needs the content once as it is and once as a
// black silhouette, and the stencil as a white-on-black and a black-on-white coverage mask.
enum class Pass { Normal, Black, MaskWhite, MaskBlack };

enum class CmdKind : uint8_t { Draw, PushScissor, PopScissor, Clip };

// v0 and vn give a range in Impl::verts, i0 and in one in Impl::idx, with indices counted from v0.
// rect is in output pixels and clip is an index into Impl::clips; each kind uses only its own
// fields.
struct Cmd {
    CmdKind kind = CmdKind::Draw;
    BlendMode blend = BlendMode::Alpha;
    SDL_Texture* texture = nullptr;
    int v0 = 0, vn = 0, i0 = 0, in = 0;
    SDL_Rect rect{};
    int clip = -1;
};

struct CmdList {
    std::vector<Cmd> cmds;
};

struct ClipRec {
    bool inverted = false;
    float threshold = 1.f;
    CmdList stencil;
    CmdList content;
};

struct Recording {
    CmdList* list;
    ClipRec* clip;   // null at the frame's top level
    bool inStencil;  // true between beginClip and beginClipContent
};

// A stencil texture's coverage on the CPU: 1 where the texel is above the threshold.
struct MaskBits {
    int w = 0, h = 0;
    std::vector<uint8_t> on;
};

// Where a clip's content shows, as disjoint pixel rectangles sorted by rows (bands of equal
// height, left to right in each band). Kept from frame to frame while the stencil and the
// output stay the same: the stencil's vertices and textures are its key.
struct Region {
    std::vector<uint32_t> key;
    std::vector<SDL_Rect> rects;
    bool ok = false;
};

// Full-size textures for one depth of nesting. A null member marks a set that could not be made
// completely.
struct PassTargets {
    SDL_Texture* content = nullptr;
    SDL_Texture* silhouette = nullptr;
    SDL_Texture* mask = nullptr;
    SDL_Texture* inverse = nullptr;
};

// `n` pixels of 32 bits each turned into pixel * keep / 255 + add, channel by channel, as the
// software renderer's blended fill does (add being the colour's share). Byte by byte in 16-bit
// lanes, which the compiler turns into vector code on every x86-64: a product of two bytes fits
// 16 bits, x / 255 == (x + 1 + (x >> 8)) >> 8 for each of them, and a channel's share plus the
// colour's stays within 255.
void blendRow(uint8_t* row, int n, uint32_t keep, uint32_t add) {
    uint8_t pattern[16];  // the colour's share of four pixels, in memory order
    for (int i = 0; i < 4; ++i) std::memcpy(pattern + 4 * i, &add, 4);
    const auto k = uint16_t(keep);
    const int bytes = n * 4;
    int j = 0;
    for (; j + 16 <= bytes; j += 16)
        for (int i = 0; i < 16; ++i) {
            const auto t = uint16_t(row[j + i] * k);
            row[j + i] = uint8_t(((t + 1u + (t >> 8)) >> 8) + pattern[i]);
        }
    for (; j < bytes; ++j) {
        const auto t = uint16_t(row[j] * k);
        row[j] = uint8_t(((t + 1u + (t >> 8)) >> 8) + pattern[j & 3]);
    }
}

}  // namespace

struct SdlRenderer::Impl {
    SDL_Renderer* r = nullptr;
    SDL_Window* ownedWindow = nullptr;
    SDL_Surface* ownedSurface = nullptr;
    bool ownsVideo = false;

    std::unordered_map<uint64_t, SDL_Texture*> uploads;
    // Stencil textures: white texels where the source's alpha is above a threshold.
    std::unordered_map<uint64_t, std::vector<std::pair<int, SDL_Texture*>>> masks;

    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    std::vector<SDL_Vertex> scratch;
    CmdList frame;
    std::vector<std::unique_ptr<ClipRec>> clips;
    std::vector<Recording> stack;
    std::vector<SDL_Rect> recordScissor;  // pixel rects pushed while recording, for intersection
    std::vector<PassTargets> targets;
    std::unordered_map<SDL_Texture*, MaskBits> maskBits;
    std::vector<Region> regions;  // by the clip's place in the frame
    std::vector<uint8_t> coverage;  // scratch: the stencil rasterised over its bounds
    std::vector<uint32_t> key;      // scratch: this frame's key of a clip's region
    std::vector<SDL_Vertex> clipped;
    std::vector<int> clippedIdx;
    std::vector<SDL_FRect> fills;
    bool fastClips = true;
    int targetW = 0, targetH = 0;
    int clipTargets = 0;  // this frame's clips drawn through targets

    ~Impl() {
        // The listener goes first so that no callback reaches a dying Impl. Textures go before
        // their renderer, the renderer before the window or surface it draws to, and the video
        // subsystem last.
        Texture2D::removeDestroyListener(this);
        for (auto& [id, t] : uploads) SDL_DestroyTexture(t);
        for (auto& [id, v] : masks)
            for (auto& [thr, t] : v) SDL_DestroyTexture(t);
        dropTargets();
        if (r) SDL_DestroyRenderer(r);
        if (ownedWindow) SDL_DestroyWindow(ownedWindow);
        if (ownedSurface) SDL_FreeSurface(ownedSurface);
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static void onTextureDestroyed(void* self, uint64_t id) {
        auto* impl = static_cast<Impl*>(self);
        if (auto it = impl->uploads.find(id); it != impl->uploads.end()) {
            SDL_DestroyTexture(it->second);
            impl->uploads.erase(it);
        }
        if (auto it = impl->masks.find(id); it != impl->masks.end()) {
            for (auto& [thr, t] : it->second) {
                impl->maskBits.erase(t);
                SDL_DestroyTexture(t);
            }
            impl->masks.erase(it);
            // A new texture may come back at a freed address: no kept region may match it.
            impl->regions.clear();
        }
    }

    void dropTargets() {
        for (PassTargets& t : targets)
            for (SDL_Texture* p : {t.content, t.silhouette, t.mask, t.inverse})
                if (p) SDL_DestroyTexture(p);
        targets.clear();
    }

    SDL_Texture* makeTexture(const Image& img, bool antiAlias) {
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (!t) {
            log("render : cannot create a %dx%d texture (%s)", img.width, img.height, SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, antiAlias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        return t;
    }

    SDL_Texture* upload(const Texture2D* tex) {
        if (!tex) return nullptr;
        if (auto it = uploads.find(tex->getId()); it != uploads.end()) return it->second;
        SDL_Texture* t = makeTexture(tex->getImage(), tex->isAntiAlias());
        if (t) uploads.emplace(tex->getId(), t);
        return t;
    }

    SDL_Texture* maskOf(const Texture2D* tex, float threshold) {
        int thr = std::clamp(int(threshold * 255.f), 0, 254);
        auto& list = masks[tex->getId()];
        for (auto& [k, t] : list)
            if (k == thr) return t;
        Image m = tex->getImage();
        for (std::size_t i = 0; i + 3 < m.rgba.size(); i += 4) {
            uint8_t a = m.rgba[i + 3] > thr ? 255 : 0;
            m.rgba[i] = m.rgba[i + 1] = m.rgba[i + 2] = 255;
            m.rgba[i + 3] = a;
        }
        SDL_Texture* t = makeTexture(m, false);
        if (t) {
            list.emplace_back(thr, t);
            MaskBits& bits = maskBits[t];
            bits.w = m.width;
            bits.h = m.height;
            bits.on.resize(std::size_t(m.width) * std::size_t(m.height));
            for (std::size_t i = 0; i < bits.on.size(); ++i) bits.on[i] = m.rgba[i * 4 + 3] ? 1 : 0;
        }
        return t;
    }

    bool ensureTargets(std::size_t depth, int w, int h) {
        // All depths share one size, so a change of size discards every set.
        if (w != targetW || h != targetH) {
            dropTargets();
            targetW = w;
            targetH = h;
        }
        while (targets.size() <= depth) {
            PassTargets t;
            SDL_Texture** all[] = {&t.content, &t.silhouette, &t.mask, &t.inverse};
            for (SDL_Texture** p : all) {
                *p = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
                if (!*p) {
                    log("render : cannot create a clipping target (%s)", SDL_GetError());
                    // The partial set is stored too: dropTargets() can then free what it has, and
                    // later calls find it at this depth and fail at once until the size changes.
                    targets.push_back(t);
                    return false;
                }
            }
            targets.push_back(t);
        }
        const PassTargets& t = targets[depth];
        return t.content && t.silhouette && t.mask && t.inverse;
    }

    // Leaves the target selected and unclipped, which run() counts on, since it does not select
    // its target at the start.
    void clearTo(SDL_Texture* target, uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8) {
        SDL_SetRenderTarget(r, target);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, r8, g8, b8, a8);
        SDL_RenderClear(r);
    }

    void copy(SDL_Texture* t, SDL_BlendMode mode) {
        // The software renderer leaves the last vertex colour as the texture's mods.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, mode);
        SDL_RenderCopy(r, t, nullptr, nullptr);
    }

    void geometry(SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex* v, int vn, const int* idx, int in) {
        // The software renderer leaves the last vertex colour as the texture's mods.
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            SDL_SetTextureBlendMode(texture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(r, mode);
        }
        SDL_RenderGeometry(r, texture, v, vn, idx, in);
    }

    void draw(const Cmd& c, Pass pass) {
        const SDL_Vertex* v = &verts[c.v0];
        SDL_BlendMode mode = toSdl(c.blend);
        if (pass != Pass::Normal) {
            scratch.assign(v, v + c.vn);
            for (SDL_Vertex& s : scratch) {
                if (pass == Pass::Black) {
                    s.color.r = s.color.g = s.color.b = 0;
                } else {
                    uint8_t k = pass == Pass::MaskWhite ? 255 : 0;
                    s.color = SDL_Color{k, k, k, 255};
                }
            }
            if (pass != Pass::Black) mode = SDL_BLENDMODE_BLEND;
            v = scratch.data();
        }
        geometry(c.texture, mode, v, c.vn, &idx[c.i0], c.in);
    }

    // ---- clips drawn straight onto the target ----
    //
    // Most stencils are a few shapes: the holes of a tutorial's dim layer, a rectangle. Their
    // coverage is worked out on the CPU as pixel rectangles (the same pixels the mask pass would
    // mark: pixel centres inside the triangles, texels above the threshold), and the content's
    // triangles are cut to those rectangles and drawn once, directly. Stencils this cannot
    // follow (scissors or clips inside them, content holding clips, too much work) take the
    // render-target path.

    static bool holds(const CmdList& list, CmdKind kind) {
        for (const Cmd& c : list.cmds)
            if (c.kind == kind) return true;
        return false;
    }

    // The key a region is kept under: output size, inversion, and per stencil draw its texture
    // with the positions and uvs of the triangles' corners (the colours do not count), bit for bit.
    void regionKey(const ClipRec& clip, int w, int h, std::vector<uint32_t>& key) const {
        key.clear();
        key.insert(key.end(), {uint32_t(w), uint32_t(h), clip.inverted ? 1u : 0u});
        auto bits = [&key](float f) {
            uint32_t u = 0;
            std::memcpy(&u, &f, sizeof u);
            key.push_back(u);
        };
        for (const Cmd& c : clip.stencil.cmds) {
            const uint64_t t = uint64_t(reinterpret_cast<uintptr_t>(c.texture));
            key.insert(key.end(), {uint32_t(t), uint32_t(t >> 32), uint32_t(c.in)});
            for (int i = 0; i < c.in; ++i) {
                const SDL_Vertex& v = verts[c.v0 + idx[c.i0 + i]];
                bits(v.position.x), bits(v.position.y), bits(v.tex_coord.x), bits(v.tex_coord.y);
            }
        }
    }

    // Marks the pixels of one stencil triangle in `coverage` (bounds x0, y0, bw wide): pixel
    // centres inside it (an edge through a centre counts on the triangle's left and top sides
    // only, so two triangles sharing an edge mark no pixel twice or never), and with a mask
    // texture only where the texel sampled there is set.
    void rasterise(const SDL_Vertex& a, const SDL_Vertex& b0, const SDL_Vertex& c0, const MaskBits* bits, int x0,
                   int y0, int bw, int bh) {
        const SDL_Vertex* b = &b0;
        const SDL_Vertex* c = &c0;
        auto edge = [](const SDL_FPoint& p, const SDL_FPoint& q, float x, float y) {
            return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        };
        float area = edge(a.position, b->position, c->position.x, c->position.y);
        if (area == 0.f || !std::isfinite(area)) return;
        if (area < 0.f) {
            std::swap(b, c);
            area = -area;
        }
        const SDL_FPoint P[3] = {a.position, b->position, c->position};
        const SDL_FPoint U[3] = {a.tex_coord, b->tex_coord, c->tex_coord};
        // Edge k runs from P[k] to P[k+1]; the barycentric weight of the opposite corner.
        // With y down and this winding the inside is where every edge function is >= 0; an
        // edge counts its own centres when it is a top edge (horizontal, going right) or a
        // left edge (going up).
        bool own[3];
        for (int k = 0; k < 3; ++k) {
            const SDL_FPoint& p = P[k];
            const SDL_FPoint& q = P[(k + 1) % 3];
            own[k] = (q.y == p.y && q.x > p.x) || q.y < p.y;
        }
        float minx = std::min({P[0].x, P[1].x, P[2].x}), maxx = std::max({P[0].x, P[1].x, P[2].x});
        float miny = std::min({P[0].y, P[1].y, P[2].y}), maxy = std::max({P[0].y, P[1].y, P[2].y});
        // Within the coverage bounds (clamped as floats: a far-off corner does not overflow).
        auto lo = [](float v, int a, int b) { return int(std::clamp(std::floor(v - 0.5f), float(a), float(b))); };
        auto hi = [](float v, int a, int b) { return int(std::clamp(std::ceil(v), float(a), float(b))); };
        const int px0 = lo(minx, x0, x0 + bw - 1), px1 = hi(maxx, x0, x0 + bw - 1);
        const int py0 = lo(miny, y0, y0 + bh - 1), py1 = hi(maxy, y0, y0 + bh - 1);
        if (maxx < float(x0) || minx > float(x0 + bw) || maxy < float(y0) || miny > float(y0 + bh)) return;
        for (int py = py0; py <= py1; ++py) {
            const float cy = float(py) + 0.5f;
            uint8_t* row = &coverage[std::size_t(py - y0) * std::size_t(bw)];
            for (int px = px0; px <= px1; ++px) {
                const float cx = float(px) + 0.5f;
                float e[3];
                bool inside = true;
                for (int k = 0; k < 3 && inside; ++k) {
                    e[k] = edge(P[k], P[(k + 1) % 3], cx, cy);
                    inside = e[k] > 0.f || (e[k] == 0.f && own[k]);
                }
                if (!inside) continue;
                if (bits) {
                    // Weight of corner k is the edge function of the edge opposite it.
                    const float l0 = e[1] / area, l1 = e[2] / area, l2 = e[0] / area;
                    const float u = l0 * U[0].x + l1 * U[1].x + l2 * U[2].x;
                    const float v = l0 * U[0].y + l1 * U[1].y + l2 * U[2].y;
                    const int tx = std::clamp(int(std::floor(u * float(bits->w))), 0, bits->w - 1);
                    const int ty = std::clamp(int(std::floor(v * float(bits->h))), 0, bits->h - 1);
                    if (!bits->on[std::size_t(ty) * std::size_t(bits->w) + std::size_t(tx)]) continue;
                }
                row[px - x0] = 1;
            }
        }
    }

    // The clip's region on a w x h output, or null when its stencil is not one this path follows.
    const Region* regionOf(const ClipRec& clip, int clipIndex, int w, int h) {
        if (holds(clip.stencil, CmdKind::Clip) || holds(clip.stencil, CmdKind::PushScissor)) return nullptr;
        if (regions.size() <= std::size_t(clipIndex)) regions.resize(std::size_t(clipIndex) + 1);
        Region& reg = regions[std::size_t(clipIndex)];
        // A kept region is met every frame: its key is built in scratch, so that costs no allocation.
        regionKey(clip, w, h, key);
        if (!reg.key.empty() && reg.key == key) return reg.ok ? &reg : nullptr;
        reg.key.swap(key);
        reg.rects.clear();
        reg.ok = false;

        // The stencil's bounds on the output.
        float minx = float(w), miny = float(h), maxx = 0.f, maxy = 0.f;
        for (const Cmd& c : clip.stencil.cmds) {
            if (c.texture && !maskBits.count(c.texture)) return nullptr;
            for (int i = 0; i < c.in; ++i) {
                const SDL_FPoint& p = verts[c.v0 + idx[c.i0 + i]].position;
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) return nullptr;
                minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
                miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
            }
        }
        auto pixel = [](float v, int limit) { return int(std::clamp(v, 0.f, float(limit))); };
        const int bx0 = pixel(std::floor(minx), w), bx1 = pixel(std::ceil(maxx) + 1.f, w);
        const int by0 = pixel(std::floor(miny), h), by1 = pixel(std::ceil(maxy) + 1.f, h);
        const int bw = std::max(0, bx1 - bx0), bh = std::max(0, by1 - by0);
        coverage.assign(std::size_t(bw) * std::size_t(bh), 0);
        if (bw > 0 && bh > 0)
            for (const Cmd& c : clip.stencil.cmds) {
                const MaskBits* bits = c.texture ? &maskBits[c.texture] : nullptr;
                for (int i = 0; i + 2 < c.in; i += 3)
                    rasterise(verts[c.v0 + idx[c.i0 + i]], verts[c.v0 + idx[c.i0 + i + 1]],
                              verts[c.v0 + idx[c.i0 + i + 2]], bits, bx0, by0, bw, bh);
            }

        // Each row's spans where the content shows; rows with the same spans make one band.
        std::vector<std::pair<int, int>> prev, cur;
        int bandTop = 0;
        auto flush = [&](int bottom) {
            for (auto [a, b] : prev) reg.rects.push_back(SDL_Rect{a, bandTop, b - a, bottom - bandTop});
        };
        for (int y = 0; y < h; ++y) {
            cur.clear();
            int start = 0;  // inverted: where the current gap began
            if (y >= by0 && y < by1 && bw > 0) {
                const uint8_t* row = &coverage[std::size_t(y - by0) * std::size_t(bw)];
                for (int x = 0; x < bw;) {
                    if (!row[x]) {
                        ++x;
                        continue;
                    }
                    int e = x;
                    while (e < bw && row[e]) ++e;
                    if (clip.inverted) {
                        if (bx0 + x > start) cur.emplace_back(start, bx0 + x);
                        start = bx0 + e;
                    } else {
                        cur.emplace_back(bx0 + x, bx0 + e);
                    }
                    x = e;
                }
            }
            if (clip.inverted && start < w) cur.emplace_back(start, w);
            if (y == 0) {
                prev.swap(cur);
                continue;
            }
            if (cur != prev) {
                flush(y);
                prev.swap(cur);
                bandTop = y;
            }
        }
        if (h > 0) flush(h);
        reg.ok = true;
        return &reg;
    }

    // Appends triangle a, b, c cut to rectangle `rc` to `clipped`, colours and uvs following.
    void cutTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Rect& rc) {
        SDL_Vertex poly[2][9];
        int n = 3;
        poly[0][0] = a, poly[0][1] = b, poly[0][2] = c;
        int from = 0;
        const float lim[4] = {float(rc.x), float(rc.x + rc.w), float(rc.y), float(rc.y + rc.h)};
        for (int side = 0; side < 4 && n > 0; ++side) {
            const SDL_Vertex* in = poly[from];
            SDL_Vertex* out = poly[1 - from];
            auto dist = [&](const SDL_Vertex& v) {
                float d = side < 2 ? v.position.x - lim[side] : v.position.y - lim[side];
                return side % 2 == 0 ? d : -d;  // >= 0 inside
            };
            int m = 0;
            for (int i = 0; i < n; ++i) {
                const SDL_Vertex& p = in[i];
                const SDL_Vertex& q = in[(i + 1) % n];
                const float dp = dist(p), dq = dist(q);
                if (dp >= 0) out[m++] = p;
                if ((dp >= 0) != (dq >= 0) && m < 9) {
                    const float t = dp / (dp - dq);
                    SDL_Vertex v;
                    v.position = SDL_FPoint{p.position.x + (q.position.x - p.position.x) * t,
                                            p.position.y + (q.position.y - p.position.y) * t};
                    v.tex_coord = SDL_FPoint{p.tex_coord.x + (q.tex_coord.x - p.tex_coord.x) * t,
                                             p.tex_coord.y + (q.tex_coord.y - p.tex_coord.y) * t};
                    auto mix = [t](uint8_t x, uint8_t y) {
                        return uint8_t(std::clamp(float(x) + (float(y) - float(x)) * t + 0.5f, 0.f, 255.f));
                    };
                    v.color = SDL_Color{mix(p.color.r, q.color.r), mix(p.color.g, q.color.g),
                                        mix(p.color.b, q.color.b), mix(p.color.a, q.color.a)};
                    out[m++] = v;
                }
            }
            n = m;
            from = 1 - from;
        }
        if (n < 3) return;
        const int base = int(clipped.size());
        clipped.insert(clipped.end(), poly[from], poly[from] + n);
        for (int i = 1; i + 1 < n; ++i) clippedIdx.insert(clippedIdx.end(), {base, base + i, base + i + 1});
    }

    // A flat-colour axis-aligned rectangle (a colour layer): its bounds, else false.
    bool flatRect(const Cmd& c, SDL_FRect& out) const {
        if (c.texture || c.vn != 4 || c.in != 6) return false;
        const SDL_Vertex* v = &verts[c.v0];
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (int i = 1; i < 4; ++i) {
            if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
            x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
        }
        for (int i = 0; i < 4; ++i) {
            const SDL_FPoint& p = v[i].position;
            if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
        }
        // Two triangles over the four corners, covering the rectangle once.
        int uses[4] = {};
        for (int i = 0; i < 6; ++i) {
            const int k = idx[c.i0 + i];
            if (k < 0 || k >= 4) return false;
            ++uses[k];
        }
        for (int u : uses)
            if (u == 0) return false;
        out = SDL_FRect{x0, y0, x1 - x0, y1 - y0};
        return out.w > 0 && out.h > 0;
    }

    // `fills` blended in `col` straight into the software renderer's own surface, with the same
    // arithmetic as its blended rectangle fill (so the same pixels) but a table per frame instead of
    // per-pixel work: the dim layer of a tutorial covers nearly the whole output every frame, and
    // the renderer's fill was most of that frame's extra cost. False where this does not apply (a
    // GL back end, a render target, rectangles off the pixel grid): the renderer fills them.
    bool blendFillOnSurface(const SDL_Color& col) {
        SDL_Surface* s = ownedSurface;
        if (!s || SDL_GetRenderTarget(r) || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s))
            return false;
        for (const SDL_FRect& f : fills)
            if (f.x != std::floor(f.x) || f.y != std::floor(f.y) || f.w != std::floor(f.w) || f.h != std::floor(f.h))
                return false;
        SDL_Rect bounds{0, 0, s->w, s->h};
        if (SDL_RenderIsClipEnabled(r)) {
            SDL_Rect clipRect{}, both{};
            SDL_RenderGetClipRect(r, &clipRect);
            if (!SDL_IntersectRect(&bounds, &clipRect, &both)) return true;
            bounds = both;
        }
        // What was drawn before must be on the surface first.
        SDL_RenderFlush(r);
        const uint32_t a = col.a;
        const uint32_t add = (a << 24) | (a * col.r / 255u << 16) | (a * col.g / 255u << 8) | (a * col.b / 255u);
        for (const SDL_FRect& f : fills) {
            const SDL_Rect rc{int(f.x), int(f.y), int(f.w), int(f.h)};
            SDL_Rect in{};
            if (!SDL_IntersectRect(&rc, &bounds, &in)) continue;
            for (int y = in.y; y < in.y + in.h; ++y)
                blendRow(static_cast<uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch + std::ptrdiff_t(in.x) * 4,
                         in.w, 255u - a, add);
        }
        return true;
    }

    // One content draw cut to the region's rectangles, drawn in one call.
    void drawCut(const Cmd& c, const Region& reg) {
        SDL_FRect flat;
        if (flatRect(c, flat)) {
            // The pieces of a colour layer are rectangles: filled as such, which every back end
            // does fastest.
            fills.clear();
            for (const SDL_Rect& rc : reg.rects) {
                const float x0 = std::max(flat.x, float(rc.x)), x1 = std::min(flat.x + flat.w, float(rc.x + rc.w));
                const float y0 = std::max(flat.y, float(rc.y)), y1 = std::min(flat.y + flat.h, float(rc.y + rc.h));
                if (x1 > x0 && y1 > y0) fills.push_back(SDL_FRect{x0, y0, x1 - x0, y1 - y0});
            }
            if (fills.empty()) return;
            const SDL_Color& col = verts[c.v0].color;
            if (c.blend == BlendMode::Alpha && blendFillOnSurface(col)) return;
            SDL_SetRenderDrawBlendMode(r, toSdl(c.blend));
            SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectsF(r, fills.data(), int(fills.size()));
            return;
        }
        clipped.clear();
        clippedIdx.clear();
        const std::vector<SDL_Rect>& rects = reg.rects;
        for (int i = 0; i + 2 < c.in; i += 3) {
            const SDL_Vertex& a = verts[c.v0 + idx[c.i0 + i]];
            const SDL_Vertex& b = verts[c.v0 + idx[c.i0 + i + 1]];
            const SDL_Vertex& d = verts[c.v0 + idx[c.i0 + i + 2]];
            const float minx = std::min({a.position.x, b.position.x, d.position.x});
            const float maxx = std::max({a.position.x, b.position.x, d.position.x});
            const float miny = std::min({a.position.y, b.position.y, d.position.y});
            const float maxy = std::max({a.position.y, b.position.y, d.position.y});
            // Bands are in row order: skip those above the triangle, stop below it.
            auto it = std::partition_point(rects.begin(), rects.end(),
                                           [miny](const SDL_Rect& rc) { return float(rc.y + rc.h) <= miny; });
            for (; it != rects.end() && float(it->y) < maxy; ++it) {
                const SDL_Rect& rc = *it;
                if (float(rc.x + rc.w) <= minx || float(rc.x) >= maxx) continue;
                if (minx >= float(rc.x) && maxx <= float(rc.x + rc.w) && miny >= float(rc.y) &&
                    maxy <= float(rc.y + rc.h)) {
                    const int base = int(clipped.size());
                    clipped.insert(clipped.end(), {a, b, d});
                    clippedIdx.insert(clippedIdx.end(), {base, base + 1, base + 2});
                    continue;
                }
                cutTriangle(a, b, d, rc);
            }
        }
        if (!clippedIdx.empty())
            geometry(c.texture, toSdl(c.blend), clipped.data(), int(clipped.size()), clippedIdx.data(),
                     int(clippedIdx.size()));
    }

    // Draws the clip straight onto the target when its stencil allows; false leaves it to the
    // render-target path.
    bool drawDirect(const ClipRec& clip, int clipIndex, SDL_Texture* target, std::vector<SDL_Rect>& scissor,
                    std::size_t depth) {
        if (!fastClips || holds(clip.content, CmdKind::Clip)) return false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        if (target) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        const Region* reg = regionOf(clip, clipIndex, w, h);
        if (!reg) return false;
        if (reg->rects.empty()) return true;  // nothing of the content shows
        if (reg->rects.size() == 1) {
            // A rectangle: the back end's clip rectangle does it.
            SDL_Rect rc = reg->rects.front(), both = rc;
            if (!scissor.empty() && !SDL_IntersectRect(&rc, &scissor.back(), &both)) return true;
            scissor.push_back(both);
            run(clip.content, target, Pass::Normal, depth, scissor, nullptr);
            scissor.pop_back();
            return true;
        }
        // Cutting costs triangles times rectangles at worst; past that the targets are cheaper.
        long triangles = 0;
        for (const Cmd& c : clip.content.cmds)
            if (c.kind == CmdKind::Draw) triangles += c.in / 3;
        if (triangles * long(reg->rects.size()) > 400000) return false;
        run(clip.content, target, Pass::Normal, depth, scissor, reg);
        return true;
    }

    void applyScissor(const std::vector<SDL_Rect>& scissor) {
        if (scissor.empty()) SDL_RenderSetClipRect(r, nullptr);
        else SDL_RenderSetClipRect(r, &scissor.back());
    }

    // Plays a list back onto `target`. `scissor` is the stack of clip rectangles in force (a
    // list played into a clipping target starts with its own); with `region`, draws are cut to it.
    void run(const CmdList& list, SDL_Texture* target, Pass pass, std::size_t depth, std::vector<SDL_Rect>& scissor,
             const Region* region) {
        const std::size_t outer = scissor.size();
        if (outer) applyScissor(scissor);
        for (const Cmd& c : list.cmds) {
            switch (c.kind) {
                case CmdKind::Draw:
                    if (region) drawCut(c, *region);
                    else draw(c, pass);
                    break;
                case CmdKind::PushScissor:
                    scissor.push_back(c.rect);
                    applyScissor(scissor);
                    break;
                case CmdKind::PopScissor:
                    if (scissor.size() > outer) scissor.pop_back();
                    applyScissor(scissor);
                    break;
                case CmdKind::Clip: {
                    const ClipRec& clip = *clips[c.clip];
                    if (pass != Pass::Normal) {
                        // Inside a stencil or a silhouette only the content's shape matters.
                        run(clip.content, target, pass, depth, scissor, nullptr);
                        break;
                    }
                    if (!drawDirect(clip, c.clip, target, scissor, depth)) {
                        composite(clip, target, depth);
                        SDL_SetRenderTarget(r, target);
                    }
                    applyScissor(scissor);
                    break;
                }
            }
        }
        // Scissors the list left open end with it.
        if (scissor.size() != outer) {
            scissor.resize(outer);
            applyScissor(scissor);
        }
    }

    void run(const CmdList& list, SDL_Texture* target, Pass pass, std::size_t depth) {
        std::vector<SDL_Rect> scissor;
        run(list, target, pass, depth, scissor, nullptr);
        if (!scissor.empty()) SDL_RenderSetClipRect(r, nullptr);
    }

    // dst = dst * (1 - a * m) + premultiplied content * m, with standard blend modes only:
    // content C is drawn over opaque black (premultiplied colour), silhouette K = 1 - a over
    // white; both are multiplied by the mask m, K gets (1 - m) added, then the target is
    // multiplied by K and C is added to it.
    void composite(const ClipRec& clip, SDL_Texture* target, std::size_t depth) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(r, &w, &h);
        if (target) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        ++clipTargets;
        if (!ensureTargets(depth, w, h)) {
            run(clip.content, target, Pass::Normal, depth + 1);
            return;
        }
        PassTargets t = targets[depth];
        clearTo(t.mask, 0, 0, 0, 255);
        run(clip.stencil, t.mask, Pass::MaskWhite, depth + 1);
        clearTo(t.inverse, 255, 255, 255, 255);
        run(clip.stencil, t.inverse, Pass::MaskBlack, depth + 1);
        SDL_Texture* inside = clip.inverted ? t.inverse : t.mask;
        SDL_Texture* outside = clip.inverted ? t.mask : t.inverse;

        clearTo(t.content, 0, 0, 0, 255);
        run(clip.content, t.content, Pass::Normal, depth + 1);
        SDL_SetRenderTarget(r, t.content);
        copy(inside, SDL_BLENDMODE_MOD);

        clearTo(t.silhouette, 255, 255, 255, 255);
        run(clip.content, t.silhouette, Pass::Black, depth + 1);
        SDL_SetRenderTarget(r, t.silhouette);
        copy(inside, SDL_BLENDMODE_MOD);
        copy(outside, SDL_BLENDMODE_ADD);

        SDL_SetRenderTarget(r, target);
        copy(t.silhouette, SDL_BLENDMODE_MOD);
        copy(t.content, SDL_BLENDMODE_ADD);
    }
};

SdlRenderer::SdlRenderer(Kind kind, SDL_Renderer* r, SDL_Window* ownedWindow, void* ownedSurface)
    : impl_(std::make_unique<Impl>()), kind_(kind) {
    impl_->r = r;
    impl_->ownedWindow = ownedWindow;
    impl_->ownedSurface = static_cast<SDL_Surface*>(ownedSurface);
    Texture2D::addDestroyListener(impl_.get(), &Impl::onTextureDestroyed);
    fitView();
}

// Works out the scale and offset that fit the design size to the current output. An output without
// area, or a design without height, keeps the previous view. With a scale of 2 and a visible
// origin at x = -20 the offset is 40, so design x = -20 lands on pixel 0.
void SdlRenderer::fitView() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->r, &w, &h);
    if (w <= 0 || h <= 0 || design_.height <= 0) return;
    const DesignFit fit = DesignFit::of(design_, Size(float(w), float(h)));
    setView(fit.scale, Vec2(-fit.visibleOrigin.x * fit.scale, -fit.visibleOrigin.y * fit.scale), w, h);
}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        log("render : no renderer for the window (%s)", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(Kind::Window, r, nullptr, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int w, int h, bool allowGL) {
    if (allowGL) {
        // Mesa's software rasteriser draws on the calling thread: one screenshot needs no pool
        // of workers, and no threads keep running behind the frame.
        setenv("LP_NUM_THREADS", "0", 0);
        bool ownsVideo = false;
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            // Forced only for this start of video and reset right after, so a later start is not
            // bound to it.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            ownsVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        // Video already running on another driver is left alone, and the renderer comes from the
        // software path below.
        if (driver && SDL_strcmp(driver, "offscreen") == 0) {
            SDL_Window* win = SDL_CreateWindow("pairburst", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                                  : nullptr;
            if (r) {
                auto out = std::unique_ptr<SdlRenderer>(new SdlRenderer(Kind::OffscreenGL, r, win, nullptr));
                // From here on the destructor shuts the video subsystem down, after the window is
                // gone.
                out->impl_->ownsVideo = ownsVideo;
                return out;
            }
            if (win) SDL_DestroyWindow(win);
        }
        if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return createSoftware(w, h);
}

// The surface is the renderer's output and passes to Impl with it, which frees it after the
// renderer.
std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
        log("render : no software renderer (%s)", SDL_GetError());
        if (s) SDL_FreeSurface(s);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(Kind::Software, r, nullptr, s));
}

void SdlRenderer::finishFrame() {
    // Reading a pixel back waits for everything drawn before it.
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(impl_->r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

std::string SdlRenderer::deviceName() const {
    SDL_RendererInfo info{};
    if (kind_ == Kind::Software || SDL_GetRendererInfo(impl_->r, &info) != 0 || !info.name ||
        SDL_strncmp(info.name, "opengl", 6) != 0 || !SDL_GL_GetCurrentContext())
        return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kRenderer = 0x1F01;  // GL_RENDERER
    const unsigned char* name = getString ? getString(kRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

void SdlRenderer::setDirectClips(bool on) { impl_->fastClips = on; }

std::string SdlRenderer::backendName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->r, &info) != 0 || !info.name) return "";
    return info.name;
}

// Empties the recording but draws nothing yet. Clip commands hold indices into clips, so lists and
// clips are cleared together. The view is fitted here to catch a resize before any vertex is
// turned into pixels.
void SdlRenderer::beginFrame() {
    stats_.reset();
    Impl& m = *impl_;
    m.verts.clear();
    m.idx.clear();
    m.frame.cmds.clear();
    m.clips.clear();
    m.recordScissor.clear();
    m.stack.assign(1, Recording{&m.frame, nullptr, false});
    fitView();
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, int vertexCount,
                                const int* indices, int indexCount, BlendMode blend) {
    Impl& m = *impl_;
    if (vertexCount <= 0 || indexCount <= 0 || m.stack.empty()) return;
    const Recording& rec = m.stack.back();
    if (!rec.inStencil && blend != BlendMode::Opaque) {
        // Blended with alpha 0 everywhere, a draw leaves every pixel as it was (fading nodes
        // at opacity 0 are common): nothing to submit.
        bool seen = false;
        for (int i = 0; i < vertexCount && !seen; ++i) seen = vertices[i].color.a != 0;
        if (!seen) return;
    }
    SDL_Texture* tex = nullptr;
    if (rec.inStencil) {
        // Only the stencil's shape counts: whole triangles, or texels above the threshold.
        if (texture && rec.clip->threshold < 1.f) tex = m.maskOf(texture, rec.clip->threshold);
        blend = BlendMode::Alpha;
    } else {
        tex = m.upload(texture);
    }
    if (texture && !tex && !rec.inStencil) return;

    int base = int(m.verts.size());
    float s = scale_;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        out.position = SDL_FPoint{v.pos.x * s + offset_.x, float(pixelHeight_) - (v.pos.y * s + offset_.y)};
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
        m.verts.push_back(out);
    }
    CmdList& list = *rec.list;
    Cmd* last = list.cmds.empty() ? nullptr : &list.cmds.back();
    bool merge = last && last->kind == CmdKind::Draw && last->texture == tex && last->blend == blend &&
                 last->v0 + last->vn == base && last->i0 + last->in == int(m.idx.size());
    int offset = merge ? base - last->v0 : 0;
    for (int i = 0; i < indexCount; ++i) {
        int k = indices[i];
        if (k < 0 || k >= vertexCount) k = 0;
        m.idx.push_back(k + offset);
    }
    if (merge) {
        last->vn += vertexCount;
        last->in += indexCount;
    } else {
        Cmd c;
        c.kind = CmdKind::Draw;
        c.blend = blend;
        c.texture = tex;
        c.v0 = base;
        c.vn = vertexCount;
        c.i0 = int(m.idx.size()) - indexCount;
        c.in = indexCount;
        list.cmds.push_back(c);
        ++stats_.batches;
    }
    stats_.vertices += vertexCount;
    stats_.triangles += indexCount / 3;
}

void SdlRenderer::pushScissor(const Rect& world) {
    Impl& m = *impl_;
    if (m.stack.empty()) return;
    float s = scale_;
    float x0 = world.getMinX() * s + offset_.x, x1 = world.getMaxX() * s + offset_.x;
    float y0 = float(pixelHeight_) - (world.getMaxY() * s + offset_.y);
    float y1 = float(pixelHeight_) - (world.getMinY() * s + offset_.y);
    // Edges are rounded, not sizes, so neighbours meet: 10.4 to 20.6 becomes 10 to 21, and a rect
    // starting at 20.6 starts at 21. floor also takes negative edges the right way, -0.7 to -1,
    // where a cast would give 0.
    SDL_Rect px{int(std::floor(x0 + 0.5f)), int(std::floor(y0 + 0.5f)), 0, 0};
    px.w = std::max(0, int(std::floor(x1 + 0.5f)) - px.x);
    px.h = std::max(0, int(std::floor(y1 + 0.5f)) - px.y);
    // The last entry already holds the intersection of all outer ones, including those pushed
    // outside the current clip.
    if (!m.recordScissor.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&px, &m.recordScissor.back(), &both)) both = SDL_Rect{px.x, px.y, 0, 0};
        px = both;
    }
    // An empty clip rect means "no clipping" to SDL; a rect off the output clips everything.
    if (px.w <= 0 || px.h <= 0) px = SDL_Rect{-2, -2, 1, 1};
    m.recordScissor.push_back(px);
    Cmd c;
    c.kind = CmdKind::PushScissor;
    c.rect = px;
    m.stack.back().list->cmds.push_back(c);
}

void SdlRenderer::popScissor() {
    Impl& m = *impl_;
    // A pop without a push is ignored, so recorded pops never outnumber pushes.
    if (m.stack.empty() || m.recordScissor.empty()) return;
    m.recordScissor.pop_back();
    Cmd c;
    c.kind = CmdKind::PopScissor;
    m.stack.back().list->cmds.push_back(c);
}

void SdlRenderer::beginClip(bool inverted, float alphaThreshold) {
    Impl& m = *impl_;
    if (m.stack.empty()) return;
    auto rec = std::make_unique<ClipRec>();
    rec->inverted = inverted;
    rec->threshold = alphaThreshold;
    Cmd c;
    c.kind = CmdKind::Clip;
    c.clip = int(m.clips.size());
    // Recorded in the outer list, so the clip keeps its place in the drawing order.
    m.stack.back().list->cmds.push_back(c);
    // The raw pointer stays valid after the move below, which hands over ownership and does not
    // move the record.
    m.stack.push_back(Recording{&rec->stencil, rec.get(), true});
    m.clips.push_back(std::move(rec));
    ++stats_.clips;
}

void SdlRenderer::beginClipContent() {
    Impl& m = *impl_;
    if (m.stack.size() < 2 || !m.stack.back().inStencil) return;
    Recording& rec = m.stack.back();
    rec.list = &rec.clip->content;
    rec.inStencil = false;
}

void SdlRenderer::endClip() {
    Impl& m = *impl_;
    // The bottom entry is the frame itself and has to stay.
    if (m.stack.size() < 2) return;
    m.stack.pop_back();
}

void SdlRenderer::endFrame() {
    Impl& m = *impl_;
    m.stack.resize(1);
    m.clipTargets = 0;
    m.clearTo(nullptr, clear_.r, clear_.g, clear_.b, clear_.a);
    m.run(m.frame, nullptr, Pass::Normal, 0);
    stats_.clipTargets = m.clipTargets;
    SDL_SetRenderTarget(m.r, nullptr);
    if (captureNext_) {
        captureNext_ = false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m.r, &w, &h);
        capture_.resize(w, h);
        if (SDL_RenderReadPixels(m.r, nullptr, SDL_PIXELFORMAT_RGBA32, capture_.rgba.data(), w * 4) != 0) {
            log("render : cannot read the frame back (%s)", SDL_GetError());
            capture_.resize(0, 0);
        }
    }
    SDL_RenderPresent(m.r);
}

}  // namespace eng
