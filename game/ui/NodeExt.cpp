/*
 * Small helpers for screens that reorder an array in place and make a sprite even when its picture
 * cannot be loaded.
 */
#include "game/ui/NodeExt.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/nodes/Sprite.h"

int NodeExt::randomArray(eng::Array* array) {
    if (!array) return 0;
    const int count = static_cast<int>(array->count());
    // The references keep each element alive while it is out of the array, which may have been its
    // last owner.
    std::vector<eng::RefPtr<eng::Ref>> picked;
    picked.reserve(array->count());
    while (!array->empty()) {
        std::size_t i = static_cast<std::size_t>(eng::Random::next()) % array->count();
        picked.emplace_back(array->objectAtIndex(i));
        array->removeObjectAtIndex(i);
    }
    for (auto& o : picked) array->addObject(o.get());
    return count;
}

eng::Sprite* NodeExt::spriteOrEmpty(const std::string& file) {
    if (eng::Sprite* s = eng::Sprite::create(file)) return s;
    eng::log("error : missing image %s", file.c_str());
    return eng::Sprite::create();
}
