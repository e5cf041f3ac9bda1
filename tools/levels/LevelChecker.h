#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "game/rules/board/LevelSetup.h"

// Finds what is wrong with the levels of a document: keys and kinds, tile placement,
// picture counts, screen fit, star marks, and whether the board can be cleared.
class LevelChecker {
public:
    // The narrowest screen the boards must fit: the design width (the loader's own rule).
    static constexpr float kNarrowWidth = LevelSetup::kNarrowWidth;
    static constexpr float kHeight = LevelSetup::kScreenHeight;

    // One line "level N: what" per problem.
    static std::vector<std::string> check(const Json::Value& doc);
    static std::vector<std::string> checkLevel(const Json::Value& doc, int lv);
};
