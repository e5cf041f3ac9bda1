#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/Image.h"

namespace eng {

// Decoded pixels that nodes draw from. The pixels stay in memory so any back end (window,
// screenshot, none) can upload them when it first draws the texture.
//
// A texture has a content scale: pixels per design point. Pictures of the dense asset set and
// text rasterised for a dense screen have more pixels than points; everything that places a
// texture (sprites, frames, nine-slices) works in points, so such a texture takes the same room
// as its design-size twin.
class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image image);  // autoreleased; null for an empty image
    ~Texture2D() override;

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    // Design points covered: the pixels divided by the content scale.
    Size getContentSize() const {
        return Size(float(image_.width) / contentScale_, float(image_.height) / contentScale_);
    }
    float getContentScale() const { return contentScale_; }
    // Pixels per point; ignored unless positive.
    void setContentScale(float scale) {
        if (scale > 0.f) contentScale_ = scale;
    }
    // Swaps in other pixels for the same picture (the dense set arriving, say) while everything
    // that draws from this texture keeps it. Back ends hear of the old id as gone and see a new
    // one. False, leaving the texture as it was, when the new pixels at their scale would not
    // cover exactly the same points.
    bool replaceImage(Image image, float scale);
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
    float contentScale_ = 1.f;
    bool antiAlias_ = true;
};

}  // namespace eng
