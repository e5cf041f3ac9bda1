// pairburst-levels: the level designer's checker, linker and solver, on the game's own rules.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LevelChecker.h"
#include "LevelFile.h"
#include "engine/base/Random.h"
#include "game/rules/board/BoardSearch.h"
#include "game/rules/board/BoardSolver.h"
#include "game/rules/board/LevelSetup.h"
#include "game/rules/board/LinkRule.h"
#include "game/core/JsonRead.h"

namespace {

// Exit code 2 stands for a bad command line, and the commands that load a single file also return
// it when the file or level cannot be used. That leaves 1 for check finding problems and solve
// getting stuck. The text goes to stderr so that stdout holds just results.
int usage() {
    std::fprintf(stderr,
                 "usage: pairburst-levels [--seed N] COMMAND ...\n"
                 "  check FILE...                  problems, one a line; exit 1 when any\n"
                 "  link FILE LEVEL X1 Y1 X2 Y2    the path's key cells, or \"not linked\"\n"
                 "  pairs FILE LEVEL               the first linkable pair in board order, or \"none\"\n"
                 "  solve FILE LEVEL               pairs that clear the board, or \"stuck\"\n"
                 "  stats FILE                     one line per level\n"
                 "--seed N deals levels of type 2 (and drives the solver's shuffles, default 1);\n"
                 "without it link and pairs use the cells as written.\n");
    return 2;
}

// Accepts the string when strtol consumes all of it: "12" passes, "12x" and "" do not. The range
// test also catches numbers too large for long, which strtol clamps, and makes the cast to int
// lossless. On failure `out` keeps its value, so the default seed in main survives until usage()
// ends the run.
bool toInt(const char* s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < -1000000 || v > 1000000) return false;
    out = int(v);
    return true;
}

// The settings travel with the board because solve needs the level's movementID as well as the
// cells.
struct Level {
    LevelSetup::Settings settings;
    Board board;
};

bool loadDoc(const char* path, Json::Value& doc) {
    std::string error;
    if (LevelFile::load(path, doc, error)) return true;
    std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return false;
}

// Settings come first because their type decides how the tiles are read, and both then feed
// buildBoard. On failure the message is already printed, so callers just return 2.
bool loadLevel(const Json::Value& doc, const char* path, int lv, bool seeded, Level& out) {
    if (!LevelSetup::readSettings(doc, lv, out.settings)) {
        std::fprintf(stderr, "%s: no usable level %d\n", path, lv);
        return false;
    }
    // The last argument is true just for a type 2 level with --seed given. Every other combination
    // passes false, which reads the cells as written.
    auto tiles = LevelSetup::readTiles(doc, lv, seeded && out.settings.type == 2);
    out.board = LevelSetup::buildBoard(out.settings, tiles, nullptr);
    return true;
}

std::string pairText(BoardCell a, BoardCell b) { return cellKey(a) + " " + cellKey(b); }

// Goes on after an unreadable file, so one run reports on all files named. Such a file gets a line
// on stdout besides loadDoc's message on stderr, which keeps the problem list complete for a
// reader of stdout alone.
int cmdCheck(int argc, char** argv) {
    bool any = false;
    for (int i = 0; i < argc; ++i) {
        Json::Value doc;
        if (!loadDoc(argv[i], doc)) {
            std::printf("%s: unreadable\n", argv[i]);
            any = true;
            continue;
        }
        for (const std::string& line : LevelChecker::check(doc)) {
            std::printf("%s %s\n", argv[i], line.c_str());
            any = true;
        }
    }
    return any ? 1 : 0;
}

// `argc` and `argv` start after the command word here and in the other commands, so argv[0] is
// FILE and the six arguments are FILE LEVEL X1 Y1 X2 Y2.
int cmdLink(int argc, char** argv, bool seeded) {
    int lv, x1, y1, x2, y2;
    if (argc != 6 || !toInt(argv[1], lv) || !toInt(argv[2], x1) || !toInt(argv[3], y1) || !toInt(argv[4], x2) ||
        !toInt(argv[5], y2))
        return usage();
    Json::Value doc;
    Level level;
    if (!loadDoc(argv[0], doc) || !loadLevel(doc, argv[0], lv, seeded, level)) return 2;
    BoardCell a{x1, y1}, b{x2, y2};
    LinkRule::Path path;
    // The order matters: both cells are tested against the board before the link rule sees them.
    // Cells off the board count as "not linked", which is an answer and so exits with 0.
    if (!level.board.inside(a) || !level.board.inside(b) || !LinkRule(level.board).isLink(a, b, path)) {
        std::printf("not linked\n");
        return 0;
    }
    std::string out = "linked";
    for (BoardCell c : LinkRule::keyPoints(path)) out += " " + cellKey(c);
    std::printf("%s\n", out.c_str());
    return 0;
}

int cmdPairs(int argc, char** argv, bool seeded) {
    int lv;
    if (argc != 2 || !toInt(argv[1], lv)) return usage();
    Json::Value doc;
    Level level;
    if (!loadDoc(argv[0], doc) || !loadLevel(doc, argv[0], lv, seeded, level)) return 2;
    auto pair = BoardSearch::firstLinkableFast(level.board, BoardSearch::Among::Free);
    if (!pair) {
        std::printf("none\n");
        return 0;
    }
    // The search returns tiles, so the board translates each back to its cell before printing.
    std::printf("%s\n", pairText(level.board.cellOfTile(pair->first), level.board.cellOfTile(pair->second)).c_str());
    return 0;
}

// Unlike link and pairs, a negative answer here exits with 1, so a script can test whether a level
// was cleared.
int cmdSolve(int argc, char** argv, bool seeded) {
    int lv;
    if (argc != 2 || !toInt(argv[1], lv)) return usage();
    Json::Value doc;
    Level level;
    if (!loadDoc(argv[0], doc) || !loadLevel(doc, argv[0], lv, seeded, level)) return 2;
    auto result = BoardSolver::solve(level.board, level.settings.movementID);
    if (!result.cleared) {
        std::printf("stuck\n");
        return 1;
    }
    for (auto& [a, b] : result.pairs) std::printf("%s\n", pairText(a, b).c_str());
    return 0;
}

int cmdStats(int argc, char** argv) {
    if (argc != 1) return usage();
    Json::Value doc;
    if (!loadDoc(argv[0], doc)) return 2;
    for (int lv = 1, n = LevelSetup::levelCount(doc); lv <= n; ++lv) {
        LevelSetup::Settings s;
        if (!LevelSetup::readSettings(doc, lv, s)) {
            std::printf("level %d: unusable\n", lv);
            continue;
        }
        auto tiles = LevelSetup::readTiles(doc, lv, false);
        std::set<int> pictures;
        std::set<std::string> hazards;
        static const std::map<CoverKind, const char*> coverNames = {{CoverKind::Shell, "shell"},
                                                                    {CoverKind::Ice, "ice"},
                                                                    {CoverKind::Bonus, "bonus"},
                                                                    {CoverKind::Hidden, "hidden"}};
        for (auto& t : tiles) {
            if (t.type == 10) pictures.insert(t.id);
            if (t.type == 1) hazards.insert("blocks");
            if (t.hasCover && coverNames.count(t.coverType)) hazards.insert(coverNames.at(t.coverType));
        }
        if (s.mushroom) hazards.insert("mushroom");
        if (s.freeze) hazards.insert("freeze");
        if (JsonRead::intOf(JsonRead::member(s.fog, "type")) == 2) hazards.insert("fog");
        if (s.type == 2) hazards.insert("dealt");
        std::string h;
        for (auto& name : hazards) h += (h.empty() ? "" : ",") + name;
        std::printf("level %d: %dx%d, %zu tiles, %zu pictures, hazards %s, movement %d, time %d\n", lv, s.columns,
                    s.rows, tiles.size(), pictures.size(), h.empty() ? "none" : h.c_str(), s.movementID, s.time);
    }
    return 0;
}

}  // namespace

// Pulls --seed and its number out wherever they stand, so "solve f.json 3 --seed 7" leaves solve,
// f.json and 3 in `args`. When the option is repeated, the last number wins.
int main(int argc, char** argv) {
    bool seeded = false;
    int seed = 1;
    std::vector<char*> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0) {
            if (i + 1 >= argc || !toInt(argv[i + 1], seed)) return usage();
            seeded = true;
            ++i;
        } else {
            args.push_back(argv[i]);
        }
    }
    if (args.empty()) return usage();
    // Must run before any command, since dealing and the solver's shuffles draw on this generator.
    // Without the option the seed is 1 but `seeded` stays false, so "--seed 1" is not the same as
    // leaving it out: it also deals type 2 levels for link, pairs and solve.
    eng::Random::seed(seed);
    std::string cmd = args[0];
    int rest = int(args.size()) - 1;
    // `args` is not empty here, so one past the command word is a valid pointer even when nothing
    // follows. In that case `rest` is 0 and the argument checks lead to usage().
    char** tail = args.data() + 1;
    if (cmd == "check" && rest >= 1) return cmdCheck(rest, tail);
    if (cmd == "link") return cmdLink(rest, tail, seeded);
    if (cmd == "pairs") return cmdPairs(rest, tail, seeded);
    if (cmd == "solve") return cmdSolve(rest, tail, seeded);
    if (cmd == "stats") return cmdStats(rest, tail);
    return usage();
}
