/*
 * Maps section keys to provider functions in one shared table; value() runs the provider at each
 * read, so nothing is cached.
 */
#include "game/core/DumpSections.h"

#include <map>
#include <utility>

namespace {

std::map<std::string, DumpSections::Section>& sections() {
    // Built on first use, so a set() during static initialisation finds it ready.
    static std::map<std::string, DumpSections::Section> s;
    return s;
}

}  // namespace

void DumpSections::set(const std::string& key, Section provider) {
    if (provider)
        sections()[key] = std::move(provider);
    else
        sections().erase(key);
}

void DumpSections::clear() { sections().clear(); }

bool DumpSections::has(const std::string& key) { return sections().count(key) > 0; }

Json::Value DumpSections::value(const std::string& key) {
    auto it = sections().find(key);
    return it == sections().end() ? Json::Value(Json::nullValue) : it->second();
}
