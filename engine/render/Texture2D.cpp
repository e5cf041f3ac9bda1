/*
 * Holds decoded pixels under an id taken from a counter shared by all textures. Back ends register
 * listeners here, each tied to an owner. Destroying a texture and swapping its pixels both
 * announce the outgoing id, so uploads keyed on it can be dropped.
 */
#include "engine/render/Texture2D.h"

#include <utility>
#include <vector>

namespace eng {
namespace {
struct Listener {
    void* owner;
    Texture2D::DestroyListener fn;
};
std::vector<Listener>& listeners() {
    // Never destroyed: textures may still die during static destruction.
    static auto* l = new std::vector<Listener>;
    return *l;
}
uint64_t nextId = 1;
}  // namespace

Texture2D::Texture2D(Image image) : image_(std::move(image)), id_(nextId++) {}

Texture2D::~Texture2D() {
    for (const Listener& l : listeners()) l.fn(l.owner, id_);
}

Texture2D* Texture2D::createWithImage(Image image) {
    if (image.empty()) return nullptr;
    auto* t = new Texture2D(std::move(image));
    t->autorelease();
    return t;
}

bool Texture2D::replaceImage(Image image, float scale) {
    if (image.empty() || scale <= 0.f) return false;
    // 200x100 pixels at scale 2 cover 100x50 points, so they may replace 100x50 pixels at scale 1;
    // the comparison is exact, without tolerance.
    if (float(image.width) / scale != getContentSize().width || float(image.height) / scale != getContentSize().height)
        return false;
    for (const Listener& l : listeners()) l.fn(l.owner, id_);
    image_ = std::move(image);
    contentScale_ = scale;
    id_ = nextId++;
    return true;
}

void Texture2D::addDestroyListener(void* owner, DestroyListener fn) { listeners().push_back({owner, fn}); }

void Texture2D::removeDestroyListener(void* owner) {
    auto& l = listeners();
    for (auto it = l.begin(); it != l.end();)
        it = it->owner == owner ? l.erase(it) : it + 1;
}

}  // namespace eng
