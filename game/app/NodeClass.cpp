/*
 * Reads an object's runtime type and returns its demangled class name with the namespaces cut off,
 * or an empty string for null.
 */
#include "game/app/NodeClass.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Ref.h"

std::string NodeClass::nameOf(const eng::Ref* object) {
    if (!object) return "";
    const char* raw = typeid(*object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                     std::free);
    // If demangling fails, the raw compiler name is used, so a non-null object still gets some
    // name.
    std::string name = (status == 0 && demangled) ? demangled.get() : raw;
    // Drop namespaces (eng::LayerColor -> LayerColor); template arguments are not expected.
    auto colon = name.rfind("::");
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
