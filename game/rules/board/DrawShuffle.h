#pragma once

#include <vector>

#include "engine/base/Random.h"

// The game's one way to shuffle: draw index = random mod remaining, remove it, append it.
// Every shuffle goes through here so the generator is consumed in the same order everywhere.
template <class T>
std::vector<T> drawShuffle(std::vector<T> in) {
    std::vector<T> out;
    out.reserve(in.size());
    while (!in.empty()) {
        auto i = static_cast<size_t>(eng::Random::next()) % in.size();
        out.push_back(std::move(in[i]));
        in.erase(in.begin() + static_cast<long>(i));
    }
    return out;
}
