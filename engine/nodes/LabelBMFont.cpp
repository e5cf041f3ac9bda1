/*
 * Turns UTF-8 text into textured quads cut from a bitmap font's page. A change of text, alignment
 * or width runs the whole layout again: it decodes the string, places glyphs line by line with a
 * moving pen, then shifts each line to its final position once the widest line and the line count
 * are known. Drawing only transforms the stored quads and submits them in one call, so no text is
 * measured per frame. Without a font the label stays empty with zero size.
 */
#include "engine/nodes/LabelBMFont.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

// Code points of UTF-8 text; a malformed byte stands for itself.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    // The lead byte tells how many bytes follow. For C3 A9 one follows: 0xC3 & 0x1F is 3, and
    // shifting in the low six bits of A9 gives 0xE9.
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // A sequence cut short by the end of the string falls back to its lead byte alone, which
        // keeps the loop below inside the string.
        if (i + extra >= s.size() + (extra ? 0 : 1)) extra = 0;
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            cp = c;
            extra = 0;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

}  // namespace

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextAlignment alignment) {
    BitmapFont* font = BitmapFont::get(fntFile);
    if (!font) return nullptr;
    LabelBMFont* l = create();
    if (!l) return nullptr;
    // Balanced by the release in the destructor. The fields are set directly rather than through
    // the setters so that layout runs once.
    font->retain();
    l->font_ = font;
    l->width_ = width;
    l->align_ = alignment;
    l->text_ = text;
    l->layout();
    return l;
}

LabelBMFont::~LabelBMFont() {
    if (font_) font_->release();
}

bool LabelBMFont::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void LabelBMFont::setAlignment(TextAlignment a) {
    align_ = a;
    layout();
}

void LabelBMFont::setWidth(float w) {
    width_ = w;
    layout();
}

void LabelBMFont::layout() {
    quads_.clear();
    if (!font_) {
        setContentSize(Size());
        return;
    }
    struct Line {
        std::size_t first = 0, count = 0;
        float width = 0;
    };
    std::vector<Line> lines(1);
    float pen = 0;
    uint32_t prev = 0;
    for (uint32_t cp : decodeUtf8(text_)) {
        if (cp == '\n') {
            lines.push_back(Line{quads_.size(), 0, 0});
            pen = 0;
            // Zero stands for no previous glyph, so kerning does not reach across a line break.
            prev = 0;
            continue;
        }
        const BitmapFont::Glyph* g = font_->glyph(cp);
        if (!g) {
            log("font : no glyph %u in %s", cp, font_->getPageFile().c_str());
            // A skipped character moves neither the pen nor prev, so the glyphs around it are
            // kerned as neighbours.
            continue;
        }
        if (prev) pen += font_->kerning(prev, cp);
        Line& line = lines.back();
        // Local y is filled in below once the line count is known; keep the top offset for now.
        quads_.push_back(GlyphQuad{Rect(pen + g->xOffset, g->yOffset, g->rect.size.width, g->rect.size.height), g->rect});
        ++line.count;
        // A glyph's image may reach past its advance: with the pen at 20, advance 10, offset 1 and
        // width 12, the line is 33 wide, not 30.
        line.width = std::max(pen + g->xAdvance, pen + g->xOffset + g->rect.size.width);
        pen += g->xAdvance;
        prev = cp;
    }
    float lh = font_->getLineHeight();
    // The given width is a minimum, not a wrapping limit. A 60-point line centred in a width of
    // 100 shifts by 20, while a 130-point line widens the label to 130.
    float widest = width_;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    float height = lh * float(lines.size());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float shift = align_ == TextAlignment::Center ? (widest - l.width) / 2.f
                      : align_ == TextAlignment::Right ? widest - l.width : 0.f;
        float top = height - lh * float(li);
        for (std::size_t k = l.first; k < l.first + l.count; ++k) {
            Rect& r = quads_[k].local;
            float yOffset = r.origin.y;
            r.origin.x += shift;
            // Flips the offset from the line's top into y up. With two lines of height 30, the
            // second line's top is 30, so a glyph 20 high with offset 4 gets y = 6.
            r.origin.y = top - yOffset - r.size.height;
        }
    }
    setContentSize(Size(widest, text_.empty() ? 0.f : height));
}

void LabelBMFont::draw(Renderer* renderer, const AffineTransform& m) {
    if (!renderer || !font_ || quads_.empty()) return;
    Texture2D* tex = font_->getTexture();
    // Glyph rectangles are in points: a dense page maps them onto its pixels.
    float tw = tex->getContentSize().width, th = tex->getContentSize().height;
    const Color3B& c = getDisplayedColor();
    Color4B col{c.r, c.g, c.b, getDisplayedOpacity()};
    verts_.clear();
    indices_.clear();
    for (const GlyphQuad& q : quads_) {
        int base = int(verts_.size());
        float u0 = q.texRect.getMinX() / tw, u1 = q.texRect.getMaxX() / tw;
        float v0 = q.texRect.getMinY() / th, v1 = q.texRect.getMaxY() / th;
        // Texture v runs down the page while local y runs up, so the bottom corners take v1 and
        // the top ones v0.
        verts_.push_back({m.apply(Vec2(q.local.getMinX(), q.local.getMinY())), col, {u0, v1}});
        verts_.push_back({m.apply(Vec2(q.local.getMaxX(), q.local.getMinY())), col, {u1, v1}});
        verts_.push_back({m.apply(Vec2(q.local.getMinX(), q.local.getMaxY())), col, {u0, v0}});
        verts_.push_back({m.apply(Vec2(q.local.getMaxX(), q.local.getMaxY())), col, {u1, v0}});
        for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
    }
    renderer->drawTriangles(tex, verts_.data(), int(verts_.size()), indices_.data(), int(indices_.size()),
                            BlendMode::Alpha);
}

}  // namespace eng
