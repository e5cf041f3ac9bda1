/*
 * Shuffles an engine array by drawing from it until it is empty and refilling it.
 */
#include "game/ui/NodeExt.h"

#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Value.h"

int NodeExt::randomArray(eng::Array* array) {
    if (!array) return 0;
    const int count = static_cast<int>(array->count());
    std::vector<eng::RefPtr<eng::Ref>> picked;
    picked.reserve(array->count());
    while (!array->empty()) {
        std::size_t i = static_cast<std::size_t>(eng::Random::next()) % array->count();
        // The RefPtr must take hold before the removal, since the array may own the last
        // reference.
        picked.emplace_back(array->objectAtIndex(i));
        array->removeObjectAtIndex(i);
    }
    for (auto& o : picked) array->addObject(o.get());
    return count;
}
