#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "game/rules/board/Board.h"

// One level of a level document as the board needs it: settings, then the tiles in the
// order the board creates them.
class LevelSetup {
public:
    struct Settings {
        int columns = 0, rows = 0;
        float width = 0, height = 0, gcpY = 0, scale = 1;
        int type = 0;
        int time = 0, star1 = 0, star2 = 0, star3 = 0;
        bool mushroom = false;
        int dui = 0;
        float mushroomSec = 0, mushroomFirstTime = 0;
        bool freeze = false;
        int freezeCount = 0;
        float freezeSec = 0, freezeTime = 0;
        int movementID = 0;
        Json::Value fog;
    };
    struct Entry {
        std::string key;  // the cell key as written
        BoardCell cell;
        std::string image;
        int id = 0;
        int type = 0;
        bool hasCover = false;
        std::string coverImage;
        int coverId = 0;
        CoverKind coverType = CoverKind::None;
        bool fixed() const { return type == 1 || (hasCover && coverType == CoverKind::Ice); }
    };
    struct Picture {
        int id;
        std::string image;
        int type;
    };

    // Number of levels ("contentID" entries); 0 when the document has none.
    static int levelCount(const Json::Value& doc);
    // The level's settings node ("link" → "info" → lv), null when absent.
    static const Json::Value& levelInfo(const Json::Value& doc, int lv);
    // Level `lv` is in the document's set (1 to its count, with its settings): the only levels
    // that may open.
    static bool hasLevel(const Json::Value& doc, int lv);
    // The board's background picture for level `lv`: the "lv_info" range of the configuration
    // holding it, "" when none does; the challenge's own in ten-level mode.
    static std::string getBgFileNameByLv(const Json::Value& config, int lv, bool tenLevel);
    // The narrowest screen a board must fit and the smallest cell a finger can still tap, in
    // design units. No screen shows less than the design width: a narrower shape shows more
    // height instead.
    static constexpr float kNarrowWidth = 640.f;
    static constexpr float kScreenHeight = 960.f;
    static constexpr float kMinCell = 40.f;
    // Why a screen cannot show the board of these settings (one line), or "" when it can: the
    // inner cells stay inside the narrowest screen and are big enough to tap.
    static std::string screenProblem(const Settings& s);

    // False when the level is missing (silently), or its grid is unusable or cannot be shown
    // (with a log line); `checkScreen` false leaves the second to the caller.
    static bool readSettings(const Json::Value& doc, int lv, Settings& out, bool checkScreen = true);
    // Tiles by cell key order, movable ones first, then fixed ones; with `deal` (level type 2)
    // the movable tiles' cells are shuffled among themselves. Entries with a bad key are
    // skipped with a log line.
    static std::vector<Entry> readTiles(const Json::Value& doc, int lv, bool deal);

    // The board of those tiles, and the picture catalogue in the order pictures were met.
    static Board buildBoard(const Settings& s, const std::vector<Entry>& tiles, std::vector<Picture>* catalogue,
                            std::vector<int>* handles = nullptr);
};
