#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    std::vector<uint8_t> bytes;
    if (name.empty() || !FileUtils::getInstance()->getData(name, 0, bytes)) {
        log("texture : cannot read %s", name.c_str());
        return nullptr;
    }
    Image image;
    if (!image.decode(bytes.data(), bytes.size())) {
        log("texture : %s is not an image", name.c_str());
        return nullptr;
    }
    Texture2D* t = Texture2D::createWithImage(std::move(image));
    addTexture(name, t);
    return t;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (!texture) return;
    texture->retain();
    auto [it, inserted] = textures_.emplace(key, texture);
    if (!inserted) {
        it->second->release();
        it->second = texture;
    }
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
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [k, t] : textures_) t->release();
    textures_.clear();
}

}  // namespace eng
