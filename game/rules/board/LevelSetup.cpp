/*
 * Reads one level out of the level document and builds its board. readSettings checks the grid and
 * fills the settings, readTiles turns the content node into an ordered list of entries, and
 * buildBoard places those entries on a new board. The entry order matters throughout: it decides
 * the order of placement, of the handles and of the picture catalogue. Unusable values are refused
 * or skipped with a log line rather than thrown.
 */
#include "game/rules/board/LevelSetup.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "game/rules/board/DrawShuffle.h"
#include "game/core/JsonRead.h"
#include "game/data/DocSchema.h"
#include "game/rules/save/DocRead.h"

using JsonRead::member;

namespace {

// Leaves `out` untouched on failure; realOr relies on this to keep its fallback.
bool readReal(const Json::Value& obj, const char* key, float& out) {
    const Json::Value& v = member(obj, key);
    if (!v.isNumeric()) return false;
    out = static_cast<float>(v.asDouble());
    return true;
}

float realOr(const Json::Value& obj, const char* key, float fallback) {
    float v = fallback;
    readReal(obj, key, v);
    return v;
}

}  // namespace

int LevelSetup::levelCount(const Json::Value& doc) {
    const Json::Value& ids = member(member(member(doc, "link"), "info"), "contentID");
    return ids.isArray() ? int(ids.size()) : 0;
}

const Json::Value& LevelSetup::levelInfo(const Json::Value& doc, int lv) {
    return member(member(member(doc, "link"), "info"), std::to_string(lv));
}

// The number must be within the count and also have a settings object, since the count comes from
// the id list alone.
bool LevelSetup::hasLevel(const Json::Value& doc, int lv) {
    return lv >= 1 && lv <= levelCount(doc) && levelInfo(doc, lv).isObject();
}

std::string LevelSetup::getBgFileNameByLv(const Json::Value& config, int lv, bool tenLevel) {
    if (tenLevel) return "gameui2/tenLv_bg.jpg";
    const Json::Value& info = member(config, DocSchema::Config::lvInfo);
    const Json::Value& ids = member(info, "id");
    if (!ids.isArray()) return "";
    // Each id names a sibling node holding a range. Both ends are inclusive and the first range
    // that holds the level wins, so the order of the ids decides between overlapping ranges.
    for (const Json::Value& id : ids) {
        if (id.isNull()) continue;
        const Json::Value& range = member(info, DocRead::textOf(id));
        if (!range.isObject()) continue;
        if (DocRead::intAt(range, "min") <= lv && lv <= DocRead::intAt(range, "max"))
            return DocRead::textAt(range, "bg");
    }
    return "";
}

std::string LevelSetup::screenProblem(const Settings& s) {
    // Written so that a NaN is refused too.
    if (!(s.width >= kMinCell) || !(s.height >= kMinCell)) {
        char why[128];
        std::snprintf(why, sizeof why, "cells of %g x %g are too small to tap (at least %g)", s.width, s.height,
                      kMinCell);
        return why;
    }
    // The inner cells on a narrow screen, centred as the board places them.
    const float innerLeft = kNarrowWidth / 2 - s.columns * s.width / 2 - 4 + s.width;
    // Only the inner cells count, so the empty ring may hang off the screen. With 12 columns of 60
    // units the left edge is 320 - 360 - 4 + 60 = 16 and the right edge 16 + 600 = 616, which fits
    // in 640; with 13 columns the left edge is -14 and the board is refused.
    const float innerRight = innerLeft + (s.columns - 2) * s.width;
    const float innerTop = s.gcpY + 20 - s.height;
    // With y growing upwards the bottom lies below the top: gcpY 800 and 12 rows of 60 units give
    // a top of 760 and a bottom of 160.
    const float innerBottom = innerTop - (s.rows - 2) * s.height;
    if (innerLeft < 0 || innerRight > kNarrowWidth) {
        char why[64];
        std::snprintf(why, sizeof why, "board wider than a %g-unit screen", kNarrowWidth);
        return why;
    }
    if (innerTop > kScreenHeight || innerBottom < 0) return "board outside the screen height";
    return "";
}

// Fields are written as they are read, so after a false result `s` may hold some of the new
// level's grid values; the caller must not use it then.
bool LevelSetup::readSettings(const Json::Value& doc, int lv, Settings& s, bool checkScreen) {
    const Json::Value& info = levelInfo(doc, lv);
    if (!info.isObject()) return false;
    const Json::Value& grid = member(info, "grid");
    s.columns = JsonRead::intOf(member(grid, "gpX"));
    s.rows = JsonRead::intOf(member(grid, "gpY"));
    bool realsOk = readReal(grid, "width", s.width) && readReal(grid, "height", s.height) &&
                   readReal(grid, "gcpY", s.gcpY) && readReal(grid, "scale", s.scale);
    // All four reals are required, scale included, although Settings has a default for it. The
    // upper limit of 64 keeps accepted boards within the size that the fast pair search handles.
    if (!realsOk || s.columns < 2 || s.rows < 2 || s.columns > 64 || s.rows > 64) {
        eng::log("error : level %d has no usable grid", lv);
        return false;
    }
    if (checkScreen) {
        if (const std::string why = screenProblem(s); !why.empty()) {
            eng::log("error : level %d: %s", lv, why.c_str());
            return false;
        }
    }
    s.type = JsonRead::intOf(member(info, "type"));
    s.time = JsonRead::intOf(member(info, "time"));
    s.star1 = JsonRead::intOf(member(info, "startime1"));
    s.star2 = JsonRead::intOf(member(info, "startime2"));
    s.star3 = JsonRead::intOf(member(info, "startime3"));
    const Json::Value& mushroom = member(info, "mushroom");
    // Without the node only the flag is written, and the count and times keep what `s` held
    // before; the freeze fields work the same way.
    s.mushroom = mushroom.isObject();
    if (s.mushroom) {
        // More mushrooms than cells means a board full of them; a negative count means none.
        s.dui = std::clamp(JsonRead::intOf(member(mushroom, "dui")), 0, s.columns * s.rows);
        s.mushroomSec = realOr(mushroom, "sec", 0);
        // Needs mushroomSec read first: a level with sec 20 and no firstTime gets 20 for both.
        s.mushroomFirstTime = realOr(mushroom, "firstTime", s.mushroomSec);
    }
    const Json::Value& freeze = member(info, "freeze");
    s.freeze = freeze.isObject();
    if (s.freeze) {
        s.freezeCount = std::clamp(JsonRead::intOf(member(freeze, "count")), 0, s.columns * s.rows);
        s.freezeSec = realOr(freeze, "sec", 0);
        s.freezeTime = realOr(freeze, "time", 0);
    }
    s.movementID = JsonRead::intOf(member(info, "movementID"));
    s.fog = member(info, "fog");
    return true;
}

std::vector<LevelSetup::Entry> LevelSetup::readTiles(const Json::Value& doc, int lv, bool deal) {
    std::vector<Entry> movable, fixed;
    const Json::Value& content = member(member(member(doc, "link"), "content"), std::to_string(lv));
    if (!content.isObject()) return {};
    std::vector<std::string> keys = content.getMemberNames();
    // The order is by text, so a key starting with 10 comes before one starting with 2. It fixes
    // which tile receives which cell in the deal below.
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        const Json::Value& v = content[key];
        Entry e;
        e.key = key;
        if (!v.isObject() || !parseCellKey(key, e.cell)) {
            eng::log("error : level %d tile %s unreadable", lv, key.c_str());
            continue;
        }
        e.image = JsonRead::stringOf(member(v, "image"));
        e.id = JsonRead::intOf(member(v, "id"));
        e.type = JsonRead::intOf(member(v, "type"));
        const Json::Value& jg = member(v, "jg");
        if (jg.isObject()) {
            e.hasCover = true;
            e.coverImage = JsonRead::stringOf(member(jg, "image"));
            e.coverId = JsonRead::intOf(member(jg, "id"));
            // The document's number is taken as the enum value directly, so renumbering CoverKind
            // would change what existing levels mean.
            e.coverType = static_cast<CoverKind>(JsonRead::intOf(member(jg, "type")));
        }
        (e.fixed() ? fixed : movable).push_back(std::move(e));
    }
    if (deal) {
        std::vector<std::pair<std::string, BoardCell>> cells;
        for (auto& e : movable) cells.push_back({e.key, e.cell});
        cells = drawShuffle(std::move(cells));
        // Only the key and cell move, and they move together; picture, id and cover stay with the
        // entry. Blocks and iced tiles are in the other list, so the deal cannot displace them or
        // give their cells away.
        for (size_t k = 0; k < movable.size(); ++k) std::tie(movable[k].key, movable[k].cell) = cells[k];
    }
    movable.insert(movable.end(), fixed.begin(), fixed.end());
    return movable;
}

// Appends one handle per entry, -1 for an entry off the board, so in a list that starts empty
// handles[k] belongs to tiles[k]. Neither output list is cleared first.
Board LevelSetup::buildBoard(const Settings& s, const std::vector<Entry>& tiles, std::vector<Picture>* catalogue,
                             std::vector<int>* handles) {
    Board b(s.columns, s.rows);
    for (const Entry& e : tiles) {
        int h = -1;
        if (b.inside(e.cell)) {
            BoardTile t;
            t.gnp = b.gnpOf(e.cell);
            t.image = e.image;
            t.id = e.id;
            t.type = e.type;
            if (e.hasCover) t.setCover(e.coverType, e.coverImage);
            h = b.place(t);
        } else {
            eng::log("error : GP across");
        }
        if (handles) handles->push_back(h);
        // Fixed blocks stay out of the catalogue, iced ordinary tiles do not. The first entry with
        // an id supplies the image: three tiles of id 7 add one picture.
        if (catalogue && e.type == BoardTile::kOrdinary &&
            std::none_of(catalogue->begin(), catalogue->end(), [&](const Picture& p) { return p.id == e.id; }))
            catalogue->push_back({e.id, e.image, e.type});
    }
    return b;
}
