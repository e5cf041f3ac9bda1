/*
 * Maps names to textures and holds one reference to each. Beside the live textures it keeps
 * decoded pixels without a texture, filled by prepareImage and by removeUnusedTextures, and
 * addImage turns them back into a texture if the file's Source still matches. Kept pixels are
 * limited by a byte budget and the oldest go first. Three members must change together: the list
 * of kept images, its index by name and the byte total.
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

bool TextureCache::currentSource(const std::string& name, Source& out) {
    FileUtils* files = FileUtils::getInstance();
    out.path = files->fullPathForFilename(name);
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
    // The source is read before the decode: if the file changes in between, the recorded stamp is
    // the older one and a later comparison fails instead of accepting stale pixels.
    const bool known = !name.empty() && currentSource(name, source);
    if (auto k = keptByName_.find(name); k != keptByName_.end()) {
        std::list<Kept>::iterator kept = k->second;
        // Subtracted before the move below, while the image still has its size. The entry leaves
        // the kept set whether it matches or not; a stale one is decoded again.
        keptBytes_ -= kept->image.rgba.size();
        Image image;
        const bool same = known && kept->source == source;
        if (same) image = std::move(kept->image);
        keptByName_.erase(k);
        kept_.erase(kept);
        if (same) {
            Texture2D* t = Texture2D::createWithImage(std::move(image));
            addTexture(name, t);
            // Must follow addTexture, which erases the source recorded for the key.
            sources_[name] = source;
            return t;
        }
    }
    Image image;
    if (!decodeFile(name, image)) return nullptr;
    Texture2D* t = Texture2D::createWithImage(std::move(image));
    addTexture(name, t);
    if (known) sources_[name] = source;
    return t;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return;
    // Retained before the old texture is released, so adding the same texture again under its key
    // cannot destroy it.
    texture->retain();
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
    // Counted and reported before decoding, so data that turns out not to be an image counts as
    // well.
    ++decodes_;
    if (decodeListener_) decodeListener_(name);
    if (!image.decode(bytes.data(), bytes.size())) {
        log("texture : %s is not an image", name.c_str());
        return false;
    }
    return true;
}

// Decodes ahead of use without creating a texture; a later addImage picks the pixels up. True
// means the image could be decoded, not that it was kept: one larger than the budget is dropped by
// keep.
bool TextureCache::prepareImage(const std::string& name) {
    if (textures_.count(name)) return true;
    Source source;
    if (name.empty() || !currentSource(name, source)) {
        log("texture : cannot read %s", name.c_str());
        return false;
    }
    if (auto k = keptByName_.find(name); k != keptByName_.end() && k->second->source == source) return true;
    Image image;
    if (!decodeFile(name, image)) return false;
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
        if (t->getReferenceCount() != 1) {
            ++it;
            continue;
        }
        // Only textures loaded through addImage have a source. Others, put in with addTexture, are
        // released without keeping their pixels, as nothing could tell later whether they are
        // current.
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
    // A budget of 0 drops all kept pixels and stops new ones from being kept.
    keptBudget_ = bytes;
    trimKept();
}

void TextureCache::removeKeptImages() {
    kept_.clear();
    keptByName_.clear();
    keptBytes_ = 0;
}

void TextureCache::keep(const std::string& name, const Source& source, Image image) {
    // The old entry goes first, even if the new image is then refused, so outdated pixels never
    // stay under the name.
    if (auto old = keptByName_.find(name); old != keptByName_.end()) {
        keptBytes_ -= old->second->image.rgba.size();
        kept_.erase(old->second);
        keptByName_.erase(old);
    }
    const std::size_t bytes = image.rgba.size();
    // An image larger than the whole budget is refused here; storing it would make trimKept push
    // out everything else as well.
    if (bytes == 0 || bytes > keptBudget_) return;
    kept_.push_front(Kept{name, source, std::move(image)});
    // List iterators stay valid while other entries come and go, so the index can hold them.
    keptByName_[name] = kept_.begin();
    keptBytes_ += bytes;
}

void TextureCache::trimKept() {
    // New entries go in at the front, so the back is the oldest. With a budget of 8 MiB and three
    // images of 4 MiB, the total of 12 drops to 8 after one removal and the loop stops.
    while (keptBytes_ > keptBudget_ && !kept_.empty()) {
        keptBytes_ -= kept_.back().image.rgba.size();
        keptByName_.erase(kept_.back().name);
        kept_.pop_back();
    }
}

}  // namespace eng
