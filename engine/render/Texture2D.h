#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

namespace eng {

// Decoded pixels that nodes draw from. The pixels stay in memory so any back end (window,
// screenshot, none) can upload them when it first draws the texture.
class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image image);  // autoreleased; null for an empty image
    ~Texture2D() override;

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    Size getContentSize() const { return Size(float(image_.width), float(image_.height)); }
    const Image& getImage() const { return image_; }
    // Unique for the life of the process; back ends key their uploads on it.
    uint64_t getId() const { return id_; }
    // Linear filtering by default; pixel art may ask for nearest.
    void setAntiAlias(bool on) { antiAlias_ = on; }
    bool isAntiAlias() const { return antiAlias_; }

    // Called with the id of every texture that dies, so back ends drop their copies.
    using DestroyListener = void (*)(void* owner, uint64_t id);
    static void addDestroyListener(void* owner, DestroyListener fn);
    static void removeDestroyListener(void* owner);

private:
    friend class TextureCache;  // takes the pixels of a texture it is about to destroy
    explicit Texture2D(Image image);
    Image image_;
    uint64_t id_;
    bool antiAlias_ = true;
};

}  // namespace eng
