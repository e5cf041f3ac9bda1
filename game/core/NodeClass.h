#pragma once

#include <string>

namespace eng {
class Ref;
}

// The class name of an engine object as the game writes it (no namespace): what state dumps list
// and what the script's "press CLASS ID" matches.
class NodeClass {
public:
    static std::string nameOf(const eng::Ref* object);  // "" for null
    // True for the engine's own classes (sprites, menus, layers ...), false for the game's screens.
    static bool isEngineClass(const eng::Ref* object);
};
