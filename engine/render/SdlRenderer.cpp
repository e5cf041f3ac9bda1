/*
 * Records a frame's draws, scissors and clips as commands over shared vertex and index arrays,
 * then plays them through SDL in endFrame(). Positions become pixels while recording, so
 * beginFrame() fits the view first. A stack names the list being recorded; a clip opens lists of
 * its own for stencil and content. Playback walks the lists recursively and builds each clip from
 * offscreen textures, one set per nesting depth. SDL textures are cached by Texture2D id until
 * that texture is destroyed, and have to live until the frame using them has been played.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstddef>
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

// Full-size textures for one depth of nesting. A null member marks a set that could not be made
// completely.
struct PassTargets {
    SDL_Texture* content = nullptr;
    SDL_Texture* silhouette = nullptr;
    SDL_Texture* mask = nullptr;
    SDL_Texture* inverse = nullptr;
};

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
    // Held by pointer because Recording keeps addresses of records and their lists, which must not
    // move as this vector grows.
    std::vector<std::unique_ptr<ClipRec>> clips;
    std::vector<Recording> stack;
    std::vector<SDL_Rect> recordScissor;  // pixel rects pushed while recording, for intersection
    std::vector<PassTargets> targets;
    int targetW = 0, targetH = 0;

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
            for (auto& [thr, t] : it->second) SDL_DestroyTexture(t);
            impl->masks.erase(it);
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
        // A texel passes when its alpha exceeds thr: 0.5 gives 127, so 128 and up count. The cap
        // at 254 leaves full alpha a way to pass, and the floor at 0 keeps fully transparent
        // texels out.
        int thr = std::clamp(int(threshold * 255.f), 0, 254);
        auto& list = masks[tex->getId()];
        for (auto& [k, t] : list)
            if (k == thr) return t;
        Image m = tex->getImage();
        for (std::size_t i = 0; i + 3 < m.rgba.size(); i += 4) {
            uint8_t a = m.rgba[i + 3] > thr ? 255 : 0;
            // White colour lets the vertex colour alone decide whether the shape is drawn white or
            // black.
            m.rgba[i] = m.rgba[i + 1] = m.rgba[i + 2] = 255;
            m.rgba[i + 3] = a;
        }
        SDL_Texture* t = makeTexture(m, false);
        if (t) list.emplace_back(thr, t);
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

    void draw(const Cmd& c, Pass pass) {
        const SDL_Vertex* v = &verts[c.v0];
        SDL_BlendMode mode = toSdl(c.blend);
        if (pass != Pass::Normal) {
            scratch.assign(v, v + c.vn);
            for (SDL_Vertex& s : scratch) {
                // Only the colour turns black; alpha and blend mode stay. Over white, an Alpha
                // draw at a = 0.5 leaves 0.5, while an Additive one adds nothing and leaves 1, so
                // glows do not darken what lies behind them.
                if (pass == Pass::Black) {
                    s.color.r = s.color.g = s.color.b = 0;
                } else {
                    uint8_t k = pass == Pass::MaskWhite ? 255 : 0;
                    // Full vertex alpha, so a faded stencil node still clips fully.
                    s.color = SDL_Color{k, k, k, 255};
                }
            }
            if (pass != Pass::Black) mode = SDL_BLENDMODE_BLEND;
            v = scratch.data();
        }
        if (c.texture) {
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            SDL_SetTextureBlendMode(c.texture, mode);
        } else {
            // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer.
            SDL_SetRenderDrawBlendMode(r, mode);
        }
        SDL_RenderGeometry(r, c.texture, v, c.vn, &idx[c.i0], c.in);
    }

    void run(const CmdList& list, SDL_Texture* target, Pass pass, std::size_t depth) {
        // Rects were intersected with their parents while recording, so the top one is enough.
        std::vector<SDL_Rect> scissor;
        auto applyScissor = [&] {
            if (scissor.empty()) SDL_RenderSetClipRect(r, nullptr);
            else SDL_RenderSetClipRect(r, &scissor.back());
        };
        for (const Cmd& c : list.cmds) {
            switch (c.kind) {
                case CmdKind::Draw: draw(c, pass); break;
                case CmdKind::PushScissor:
                    scissor.push_back(c.rect);
                    applyScissor();
                    break;
                case CmdKind::PopScissor:
                    if (!scissor.empty()) scissor.pop_back();
                    applyScissor();
                    break;
                case CmdKind::Clip: {
                    const ClipRec& clip = *clips[c.clip];
                    if (pass != Pass::Normal) {
                        // Inside a stencil or a silhouette only the content's shape matters.
                        run(clip.content, target, pass, depth);
                        break;
                    }
                    // The composite switches target and clip rect on its way, so both are set
                    // again before the next command.
                    composite(clip, target, depth);
                    SDL_SetRenderTarget(r, target);
                    applyScissor();
                    break;
                }
            }
        }
        // A push without its pop must not clip what the caller draws next.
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
        if (!ensureTargets(depth, w, h)) {
            // Without targets the content is still shown, unclipped.
            run(clip.content, target, Pass::Normal, depth + 1);
            return;
        }
        // A copy, because deeper clips grow the vector and would leave a reference dangling.
        PassTargets t = targets[depth];
        clearTo(t.mask, 0, 0, 0, 255);
        run(clip.stencil, t.mask, Pass::MaskWhite, depth + 1);
        clearTo(t.inverse, 255, 255, 255, 255);
        run(clip.stencil, t.inverse, Pass::MaskBlack, depth + 1);
        // The white-on-black mask is 1 inside the shape, the black-on-white one is 1 outside it;
        // inverting a clip only swaps the two.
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
        // Inside the shape, with white content at a = 0.5 over a target of 0.8, K = 0.5 and C =
        // 0.5, so the result is 0.8 * 0.5 + 0.5 = 0.9. Outside, K = 1 and C = 0, and the target
        // keeps 0.8. The multiply has to come before the add, or C would be darkened as well.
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
    SDL_Texture* tex = nullptr;
    if (rec.inStencil) {
        // Only the stencil's shape counts: whole triangles, or texels above the threshold.
        if (texture && rec.clip->threshold < 1.f) tex = m.maskOf(texture, rec.clip->threshold);
        blend = BlendMode::Alpha;
    } else {
        tex = m.upload(texture);
    }
    // A failed upload drops the draw instead of showing flat colour; in a stencil a null texture
    // is valid and means whole triangles.
    if (texture && !tex && !rec.inStencil) return;

    int base = int(m.verts.size());
    float s = scale_;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        SDL_Vertex out;
        // Design y points up, pixel y down: at height 960, scale 1 and no offset, y = 0 becomes
        // 960 and y = 960 becomes 0.
        out.position = SDL_FPoint{v.pos.x * s + offset_.x, float(pixelHeight_) - (v.pos.y * s + offset_.y)};
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
        m.verts.push_back(out);
    }
    CmdList& list = *rec.list;
    Cmd* last = list.cmds.empty() ? nullptr : &list.cmds.back();
    // The last command grows only if it is a draw with the same state and its ranges end where the
    // new data begins, since one command covers one unbroken range. A scissor or clip in between
    // starts a new one, which keeps the drawing order.
    bool merge = last && last->kind == CmdKind::Draw && last->texture == tex && last->blend == blend &&
                 last->v0 + last->vn == base && last->i0 + last->in == int(m.idx.size());
    // Indices count from the command's v0: a quad merged right behind another gets offset 4,
    // turning 0, 1, 2 into 4, 5, 6.
    int offset = merge ? base - last->v0 : 0;
    for (int i = 0; i < indexCount; ++i) {
        int k = indices[i];
        // Checked before the offset is added, so a stray index becomes this submission's first
        // vertex and the index count stays intact.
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
    m.clearTo(nullptr, clear_.r, clear_.g, clear_.b, clear_.a);
    m.run(m.frame, nullptr, Pass::Normal, 0);
    SDL_SetRenderTarget(m.r, nullptr);
    if (captureNext_) {
        captureNext_ = false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m.r, &w, &h);
        capture_.resize(w, h);
        // Read before presenting, as the back buffer's content is undefined afterwards.
        if (SDL_RenderReadPixels(m.r, nullptr, SDL_PIXELFORMAT_RGBA32, capture_.rgba.data(), w * 4) != 0) {
            log("render : cannot read the frame back (%s)", SDL_GetError());
            // An empty capture is how callers learn that the read failed.
            capture_.resize(0, 0);
        }
    }
    SDL_RenderPresent(m.r);
}

}  // namespace eng
