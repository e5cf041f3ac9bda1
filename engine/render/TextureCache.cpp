/*
 * Loads pictures by name into retained textures and remembers which file each one came from. A
 * request is answered from the loaded textures first, then from the pixels of dropped ones if
 * their file is unchanged, and only then by decoding. Dropping unused textures moves their pixels
 * into the kept list, which is trimmed from its oldest end to a byte budget. The record of a
 * texture's file drives both that reuse and the per-frame swap between design and dense pictures,
 * so textures without such a record take part in neither.
 */
#include "engine/render/TextureCache.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace eng {

namespace fs = std::filesystem;

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

bool TextureCache::wantsDenseSet(float frameScale, float pixelRatio) {
    // A frame scale of 1.2 asks for the dense set at pixel ratio 2 but not at ratio 1; exactly 1.5
    // at ratio 1 does not, as both scale tests are strict.
    return frameScale > 1.5f || (pixelRatio >= 2.f && frameScale > 1.f);
}

bool TextureCache::denseSetWanted() {
    const TextureCache* cache = getInstance();
    return wantsDenseSet(cache->frameScale_, cache->pixelRatio_);
}

namespace {
// A dense twin is its design picture drawn at the dense scale: it covers whole points.
bool coversWholePoints(const Image& image, float scale) {
    // At scale 2 a picture 101 pixels wide is refused, since it would cover 50.5 points; at scale
    // 1 every size passes.
    const int s = int(scale);
    return s >= 1 && image.width % s == 0 && image.height % s == 0;
}
}  // namespace

std::string TextureCache::pickFile(const std::string& name, bool dense, float& scale) {
    scale = 1.f;
    // A leading slash marks an absolute path, which cannot be put under the dense folder, so it
    // loads as it stands at scale 1.
    if (!dense || name.empty() || name.front() == '/') return name;
    std::string twin = std::string(kDenseFolder) + name;
    if (!FileUtils::getInstance()->isFileExist(twin)) return name;
    scale = kDenseScale;
    return twin;
}

// Fills `out` with the file's present state, the fingerprint that kept pixels are compared
// against. On false it may be only partly filled, so callers must not store it.
bool TextureCache::currentSource(const std::string& name, bool dense, Source& out, std::string& file) {
    file = pickFile(name, dense, out.scale);
    FileUtils* files = FileUtils::getInstance();
    out.path = files->fullPathForFilename(file);
    if (out.path.empty()) return false;
    std::error_code ec;
    out.size = fs::file_size(out.path, ec);
    if (ec) return false;
    const auto modified = fs::last_write_time(out.path, ec);
    if (ec) return false;
    out.modified = static_cast<int64_t>(modified.time_since_epoch().count());
    out.decoder = files->getDecoder();
    return true;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    Source source;
    std::string file = name;
    const bool known = !name.empty() && currentSource(name, denseSetWanted(), source, file);
    if (auto k = keptByName_.find(name); k != keptByName_.end()) {
        std::list<Kept>::iterator kept = k->second;
        // Subtracted before the pixels are moved out below, because the byte count is read from
        // the image itself.
        keptBytes_ -= kept->image.rgba.size();
        Image image;
        const bool same = known && kept->source == source;
        if (same) image = std::move(kept->image);
        // The kept entry goes whether or not it matched: its pixels either move into the new
        // texture or are stale. The map entry holds an iterator into the list, so both are erased
        // together.
        keptByName_.erase(k);
        kept_.erase(kept);
        if (same) {
            Texture2D* t = Texture2D::createWithImage(std::move(image));
            t->setContentScale(source.scale);
            addTexture(name, t);
            sources_[name] = source;
            return t;
        }
    }
    Image image;
    bool tied = known;
    // The whole-points test applies only when a twin was picked; a design picture of odd size is
    // fine.
    if (!decodeFile(file, image) || (file != name && !coversWholePoints(image, source.scale))) {
        // A broken dense twin: the design picture still shows.
        if (file == name || !decodeFile(name, image)) return nullptr;
        // The source describes the twin, not the design pixels just decoded. Left untied, the
        // texture stays at scale 1, is not kept when dropped and is passed over by matchDensity.
        tied = false;
    }
    Texture2D* t = Texture2D::createWithImage(std::move(image));
    if (tied) t->setContentScale(source.scale);
    // Must come before the source is recorded, since addTexture erases any source under that name.
    addTexture(name, t);
    if (tied) sources_[name] = source;
    return t;
}

std::size_t TextureCache::matchDensity() {
    const bool wanted = denseSetWanted();
    if (wanted != denseInUse_) {
        denseInUse_ = wanted;
        densityPending_ = true;
    }
    // Pending stays set until a pass reaches the end of the sources, so a swap spread over several
    // frames carries on without the wish changing again.
    if (!densityPending_) return 0;
    std::size_t swapped = 0;
    for (auto it = sources_.begin(); it != sources_.end();) {
        Source now;
        std::string file;
        // Entries already swapped match their current path and are skipped, so each call can
        // restart from the beginning. With 10 pictures to swap, successive calls do 4, 4 and 2.
        if (!currentSource(it->first, denseInUse_, now, file) || now.path == it->second.path) {
            ++it;
            continue;
        }
        // Only successful swaps count towards the limit; a twin that fails to fit does not.
        if (swapped == kSwapsPerFrame) return swapped;  // the rest next frame
        Image image;
        auto t = textures_.find(it->first);
        if (t == textures_.end() || !decodeFile(file, image) || !coversWholePoints(image, now.scale) ||
            !t->second->replaceImage(std::move(image), now.scale)) {
            // Not a faithful twin, or unreadable: the picture shown stays, no longer tied to a
            // file (it is not kept when dropped, and not asked again).
            if (t != textures_.end()) log("texture : %s does not fit %s, not used", file.c_str(), it->first.c_str());
            it = sources_.erase(it);
            continue;
        }
        it->second = now;
        ++swapped;
        ++it;
    }
    densityPending_ = false;
    return swapped;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return;
    // Retained before the old texture is released, so adding the same texture again under its key
    // cannot destroy it in between.
    texture->retain();
    // Whatever was loaded from a file under this key no longer describes the new texture.
    sources_.erase(key);
    auto [it, inserted] = textures_.emplace(key, texture);
    if (!inserted) {
        it->second->release();
        it->second = texture;
    }
}

bool TextureCache::decodeFile(const std::string& name, Image& image) {
    std::vector<uint8_t> bytes;
    if (name.empty() || !FileUtils::getInstance()->getData(name, 0, bytes)) {
        log("texture : cannot read %s", name.c_str());
        return false;
    }
    // Counted once the bytes are read, so a file that turns out not to be an image is included and
    // an unreadable one is not.
    ++decodes_;
    if (decodeListener_) decodeListener_(name);
    if (!image.decode(bytes.data(), bytes.size())) {
        log("texture : %s is not an image", name.c_str());
        return false;
    }
    return true;
}

bool TextureCache::prepareImage(const std::string& name) {
    if (textures_.count(name)) return true;
    Source source;
    std::string file;
    if (name.empty() || !currentSource(name, denseSetWanted(), source, file)) {
        log("texture : cannot read %s", name.c_str());
        return false;
    }
    // A kept picture whose file has changed falls through, is decoded again and replaces the old
    // entry in keep().
    if (auto k = keptByName_.find(name); k != keptByName_.end() && k->second->source == source) return true;
    Image image;
    // A broken dense twin is left to addImage, which falls back to the design picture.
    if (!decodeFile(file, image) || !coversWholePoints(image, source.scale)) return false;
    keep(name, source, std::move(image));
    trimKept();
    return true;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
    sources_.erase(name);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        Texture2D* t = it->second;
        // A count of 1 is the cache's own reference.
        if (t->getReferenceCount() != 1) {
            ++it;
            continue;
        }
        if (auto s = sources_.find(it->first); s != sources_.end()) {
            // Only the cache holds it, so nothing can see the pixels leave.
            keep(it->first, s->second, std::move(t->image_));
            sources_.erase(s);
        }
        t->release();
        it = textures_.erase(it);
    }
    trimKept();
}

void TextureCache::removeAllTextures() {
    for (auto& [k, t] : textures_) t->release();
    textures_.clear();
    sources_.clear();
    removeKeptImages();
}

void TextureCache::setKeptBudget(std::size_t bytes) {
    keptBudget_ = bytes;
    trimKept();
}

void TextureCache::removeKeptImages() {
    kept_.clear();
    keptByName_.clear();
    keptBytes_ = 0;
}

void TextureCache::keep(const std::string& name, const Source& source, Image image) {
    if (auto old = keptByName_.find(name); old != keptByName_.end()) {
        keptBytes_ -= old->second->image.rgba.size();
        kept_.erase(old->second);
        keptByName_.erase(old);
    }
    const std::size_t bytes = image.rgba.size();
    // A picture larger than the whole budget is not kept, as trimming for it would empty the list;
    // a budget of 0 refuses everything.
    if (bytes == 0 || bytes > keptBudget_) return;
    kept_.push_front(Kept{name, source, std::move(image)});
    keptByName_[name] = kept_.begin();
    keptBytes_ += bytes;
}

void TextureCache::trimKept() {
    // New entries enter at the front, so the back is the one dropped longest ago.
    while (keptBytes_ > keptBudget_ && !kept_.empty()) {
        keptBytes_ -= kept_.back().image.rgba.size();
        keptByName_.erase(kept_.back().name);
        kept_.pop_back();
    }
}

}  // namespace eng
