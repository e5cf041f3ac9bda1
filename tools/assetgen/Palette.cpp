/*
 * Looks up palette colours by name, with an exact, case-sensitive match.
 */
#include "Palette.h"

#include "Manifest.h"

#include <cstring>

namespace art {

// On an unknown name it returns false and leaves `out` untouched, which colorOf() relies on.
bool colorByName(const char* name, Rgb& out) {
    struct Named {
        const char* name;
        Rgb c;
    };
    static const Named table[] = {
        {"sky", pal::sky},       {"blue", pal::blue},     {"navy", pal::navy},   {"green", pal::green},
        {"leaf", pal::leaf},     {"yellow", pal::yellow}, {"orange", pal::orange}, {"red", pal::red},
        {"pink", pal::pink},     {"purple", pal::purple}, {"teal", pal::teal},   {"cream", pal::cream},
        {"sand", pal::sand},     {"brown", pal::brown},   {"ink", pal::ink},     {"white", pal::white},
        {"grey", pal::grey},     {"ice", pal::ice},
    };
    for (const auto& n : table) {
        if (std::strcmp(n.name, name) == 0) {
            out = n.c;
            return true;
        }
    }
    return false;
}

Rgb colorOf(const Entry& e, const char* key, Rgb def) {
    // Starting from the default covers both a missing key and an unknown name, so the lookup
    // result needs no check.
    Rgb c = def;
    const std::string n = e.get(key);
    if (!n.empty()) colorByName(n.c_str(), c);
    return c;
}

}  // namespace art
