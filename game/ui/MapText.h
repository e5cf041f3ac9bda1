#pragma once

#include <string>

// Texts the map screens show, from the configuration's "text" dictionary by key.
class MapText {
public:
    static std::string get(const std::string& key);
    // A toast of the text on the running scene.
    static void toast(const std::string& key);
};
