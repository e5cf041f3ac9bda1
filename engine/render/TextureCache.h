#pragma once

#include <map>
#include <string>

#include "engine/render/Texture2D.h"

namespace eng {

// Textures by file name. Images are read through the file utilities with decode flag 0, so the
// encoded images of the asset folder load like plain ones.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The cached texture, loading it on first use; null (and a log line) when the file is
    // missing or not an image.
    Texture2D* addImage(const std::string& name);
    // Keeps `texture` under `key` (retained), replacing what was there.
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    // Drops every texture nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    TextureCache() = default;
    ~TextureCache();
    std::map<std::string, Texture2D*> textures_;
};

}  // namespace eng
