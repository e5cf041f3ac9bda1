/*
 * Builds variant names by plain concatenation: "title" and "png" give "titleCH.png".
 */
#include "game/ui/Localization.h"

std::string Localization::getNation(const std::string& key) { return key + "CH"; }

std::string Localization::imgNation(const std::string& name, const std::string& extension) {
    return name + "CH." + extension;
}
