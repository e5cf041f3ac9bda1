#include "LevelChecker.h"

#include <map>

#include "engine/base/Random.h"
#include "game/rules/board/BoardSolver.h"
#include "game/rules/board/FogTimeline.h"
#include "game/rules/board/LevelSetup.h"
#include "game/core/JsonRead.h"

using JsonRead::member;

namespace {

// Gathers the lines for one level and puts the level number in front of each. The lines are open
// to the caller because checkLevel returns them and also asks whether there are any before it
// tries to solve.
class Problems {
public:
    explicit Problems(int lv) : lv_(lv) {}
    void add(const std::string& what) { lines_.push_back("level " + std::to_string(lv_) + ": " + what); }
    void needInt(const Json::Value& obj, const char* key, const std::string& where) {
        if (!member(obj, key).isInt()) add(where + "\"" + key + "\" must be an integer");
    }
    // Compares the stored JSON type instead of asking whether the value can be read as a number:
    // 5.0 passes and 5 is reported.
    void needReal(const Json::Value& obj, const char* key, const std::string& where) {
        if (member(obj, key).type() != Json::realValue) add(where + "\"" + key + "\" must be a real (with a decimal point)");
    }
    void needString(const Json::Value& obj, const char* key, const std::string& where) {
        if (!member(obj, key).isString()) add(where + "\"" + key + "\" must be a string");
    }
    std::vector<std::string> lines_;

private:
    int lv_;
};

}  // namespace

// Levels are numbered from 1. With a count of zero the loop does not run, and the line about
// missing levels is the whole answer.
std::vector<std::string> LevelChecker::check(const Json::Value& doc) {
    std::vector<std::string> out;
    int count = LevelSetup::levelCount(doc);
    if (count == 0) out.push_back("no levels (\"link\" → \"info\" → \"contentID\")");
    for (int lv = 1; lv <= count; ++lv) {
        auto lines = checkLevel(doc, lv);
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

// An empty result means the level passed every step, including the solver.
std::vector<std::string> LevelChecker::checkLevel(const Json::Value& doc, int lv) {
    Problems p(lv);
    const Json::Value& info = LevelSetup::levelInfo(doc, lv);
    if (!info.isObject()) {
        p.add("no settings");
        return p.lines_;
    }
    for (const char* key : {"type", "time", "startime1", "startime2", "startime3"}) p.needInt(info, key, "");
    const Json::Value& grid = member(info, "grid");
    for (const char* key : {"gpX", "gpY"}) p.needInt(grid, key, "grid ");
    for (const char* key : {"width", "height", "gcpY", "scale"}) p.needReal(grid, key, "grid ");
    // Mushroom, freeze, movementID and fog are optional, so their keys are demanded only when the
    // node is there. Inside mushroom, firstTime may be left out as well.
    if (const Json::Value& m = member(info, "mushroom"); !m.isNull()) {
        p.needInt(m, "dui", "mushroom ");
        p.needReal(m, "sec", "mushroom ");
        if (!member(m, "firstTime").isNull()) p.needReal(m, "firstTime", "mushroom ");
    }
    if (const Json::Value& f = member(info, "freeze"); !f.isNull()) {
        p.needInt(f, "count", "freeze ");
        p.needReal(f, "sec", "freeze ");
        p.needReal(f, "time", "freeze ");
    }
    if (!member(info, "movementID").isNull()) {
        p.needInt(info, "movementID", "");
        int m = JsonRead::intOf(member(info, "movementID"));
        // The modes run from 0 to 34, both included. This bound has to move along when a mode is
        // added.
        if (m < 0 || m > 34) p.add("movementID " + std::to_string(m) + " names no mode");
    }
    const Json::Value& fogNode = member(info, "fog");
    if (!fogNode.isNull()) {
        FogTimeline fog(fogNode);
        if (JsonRead::intOf(member(fogNode, "type")) == 2 && !fog.runs()) p.add("fog has no waves");
        // Waves count from 1 and are stored under their number as text, so wave 2 is looked up as
        // "2".
        for (int w = 1; w <= fog.waveCount(); ++w) {
            const Json::Value& waveInfo = member(member(fogNode, std::to_string(w)), "info");
            p.needReal(waveInfo, "createTime", "fog wave " + std::to_string(w) + " ");
            p.needReal(waveInfo, "lastTime", "fog wave " + std::to_string(w) + " ");
            for (const std::string& key : fog.cells(w)) {
                BoardCell c;
                if (!parseCellKey(key, c)) p.add("fog wave " + std::to_string(w) + " cell " + key + " unreadable");
            }
        }
    }

    LevelSetup::Settings s;
    // Everything below relies on the columns and rows read here, so a grid that cannot be read
    // ends the check.
    if (!LevelSetup::readSettings(doc, lv, s, false)) {
        p.add("grid unusable");
        return p.lines_;
    }
    // Counts and times beyond what a board or a clock can hold (a value near the int limit
    // reads as a number but breaks every sum made with it).
    const int cells = (s.columns - 2) * (s.rows - 2);
    // Missing or non-numeric values are passed over, since the type checks above deal with those.
    // The comparison is done in 64 bits so that a number too big for an int is still compared at
    // its real size. toStyledString ends with a line break, which the substr cuts off; a time of
    // 90000 reads "is outside 1 to 86400".
    auto inRange = [&p](const Json::Value& obj, const char* key, const std::string& where, int64_t lo, int64_t hi) {
        const Json::Value& v = member(obj, key);
        if (v.isNull() || !v.isNumeric()) return;
        const int64_t n = JsonRead::int64Of(v);
        if (n < lo || n > hi)
            p.add(where + "\"" + key + "\" " + v.toStyledString().substr(0, v.toStyledString().size() - 1) +
                  " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    };
    // The upper limit is one day in seconds, 86400. The time must be at least 1, while a star mark
    // may be 0.
    inRange(info, "time", "", 1, 24 * 3600);
    for (const char* key : {"startime1", "startime2", "startime3"}) inRange(info, key, "", 0, 24 * 3600);
    // No more mushrooms or frozen tiles than inner cells: a grid of 10 by 8 with its border has 8
    // * 6 = 48.
    inRange(member(info, "mushroom"), "dui", "mushroom ", 0, cells);
    inRange(member(info, "freeze"), "count", "freeze ", 0, cells);
    int time = JsonRead::intOf(member(info, "time"));
    // A mark equal to the time is refused too: with a time of 300, 299 passes and 300 does not.
    for (const char* key : {"startime1", "startime2", "startime3"})
        if (JsonRead::intOf(member(info, key)) >= time) p.add(std::string("\"") + key + "\" is not below the time");

    // The game refuses to open a board the screen cannot show.
    if (const std::string why = LevelSetup::screenProblem(s); !why.empty()) p.add(why);

    // Tiles are stored apart from the settings, under the level number as text.
    const Json::Value& content = member(member(member(doc, "link"), "content"), std::to_string(lv));
    if (!content.isObject()) {
        p.add("no tiles");
        return p.lines_;
    }
    std::map<int, int> perPicture;
    for (const std::string& key : content.getMemberNames()) {
        const Json::Value& t = content[key];
        BoardCell c;
        if (!parseCellKey(key, c)) {
            p.add("tile key " + key + " unreadable");
            // Without a position the remaining checks on this tile cannot be made, but the other
            // tiles are still looked at.
            continue;
        }
        std::string where = "tile " + key + " ";
        p.needString(t, "image", where);
        p.needInt(t, "id", where);
        p.needInt(t, "type", where);
        int type = JsonRead::intOf(member(t, "type"));
        if (type != 10 && type != 1) p.add(where + "type " + std::to_string(type) + " is neither 10 nor 1");
        // The cover is optional; when present, its kind must be 100 to 103.
        if (const Json::Value& jg = member(t, "jg"); !jg.isNull()) {
            p.needString(jg, "image", where + "jg ");
            p.needInt(jg, "id", where + "jg ");
            p.needInt(jg, "type", where + "jg ");
            int kind = JsonRead::intOf(member(jg, "type"));
            if (kind < 100 || kind > 103) p.add(where + "cover kind " + std::to_string(kind) + " unknown");
        }
        // The outermost ring of cells must stay empty: with 10 columns, x may be 1 to 8, and 0 and
        // 9 are refused.
        if (c.x < 1 || c.y < 1 || c.x > s.columns - 2 || c.y > s.rows - 2) p.add(where + "not in an inner cell");
        // Only type 10 tiles are counted per picture, so type 1 tiles need no partner.
        if (type == 10) ++perPicture[JsonRead::intOf(member(t, "id"))];
    }
    // An odd count would leave one tile without a partner; three of a picture is reported, two or
    // four is not.
    for (auto [id, n] : perPicture)
        if (n % 2) p.add("picture " + std::to_string(id) + " appears " + std::to_string(n) + " times");

    // The solver runs only when nothing was found so far, because a board built from faulty data
    // would give a meaningless verdict.
    if (p.lines_.empty()) {
        // Seeding afresh for each level makes random choices repeat, so the verdict does not
        // depend on which levels were checked before.
        eng::Random::seed(1);
        auto tiles = LevelSetup::readTiles(doc, lv, s.type == 2);
        Board board = LevelSetup::buildBoard(s, tiles, nullptr);
        // The movement mode is passed along because the board has to be clearable under the mode
        // the level is played in.
        if (!BoardSolver::solve(board, s.movementID).cleared) p.add("cannot be cleared");
    }
    return p.lines_;
}
