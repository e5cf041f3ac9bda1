/*
 * Reads an object's runtime class through RTTI and demangles it; a leading eng:: marks an engine
 * class.
 */
#include "game/core/NodeClass.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Ref.h"

namespace {

std::string fullName(const eng::Ref* object) {
    // The dereference matters: typeid of the pointer itself would name only the pointer type. A
    // null pointer would throw std::bad_typeid here, so both callers test for null first.
    const char* raw = typeid(*object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                     std::free);
    return (status == 0 && demangled) ? demangled.get() : raw;
}

}  // namespace

bool NodeClass::isEngineClass(const eng::Ref* object) { return object && fullName(object).rfind("eng::", 0) == 0; }

std::string NodeClass::nameOf(const eng::Ref* object) {
    if (!object) return "";
    std::string name = fullName(object);
    // Drop namespaces (eng::LayerColor -> LayerColor); template arguments are not expected.
    auto colon = name.rfind("::");
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
