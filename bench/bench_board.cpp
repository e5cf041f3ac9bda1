// The board check ("can any pair still be linked, and which first?") four ways on the bench
// boards and on shipped levels: the literal all-pairs search over tile nodes found by tag, an
// any-pair scan (for each picture, its pairs in column order), the desktop peer method (tiles
// column by column, each against its later same pictures, four copies listed per picture) and
// the game's fast check. They must agree; the report prints nanoseconds per board, the ratios
// and the budgets: the fast check at least as fast as the peer method on every board and ahead
// of the other two, at most 100 ns on the full bench boards and on levels 1, 30, 60, 100 and
// 140, at most 300 ns on levels 130 and 138 (their first link lies deep in board order), at
// most 1 us dead-locked on 14 x 18, at least 20 times the literal search on the full and
// dead-locked 14 x 18 boards, and no allocation. Then one level frame as a share of the
// 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bench/DesktopPeerCheck.h"
#include "bench/JudgedRuns.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "game/core/MsgNames.h"
#include "game/rules/board/BoardSearch.h"
#include "game/level/GameLayer.h"
#include "game/rules/board/LevelSetup.h"
#include "game/rules/board/LinkRule.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/GlobalData.h"
#include "game/core/RunState.h"

// Every allocation of the program is counted, so a check can show it makes none. (GCC takes the
// replaced pair for a mismatch once it inlines them.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

enum Kind { Full, Deadlocked, HalfFull, EveryPictureOnce, Shipped };

// The boards every method is timed on, by index; shipped levels come from the level document.
struct BenchBoard {
    Kind kind;
    int columns, rows;  // bench boards
    int level;          // shipped levels
    double budgetNs;    // the fast check's own budget, 0 for none
};
constexpr BenchBoard kBoards[] = {
    {Full, 8, 10, 0, 100},        {Full, 14, 18, 0, 100},      {HalfFull, 14, 18, 0, 0},
    {Deadlocked, 14, 18, 0, 1000}, {EveryPictureOnce, 14, 18, 0, 0},
    {Shipped, 0, 0, 1, 100},      {Shipped, 0, 0, 30, 100},    {Shipped, 0, 0, 60, 100},
    {Shipped, 0, 0, 100, 100},    {Shipped, 0, 0, 130, 300},   {Shipped, 0, 0, 138, 300},
    {Shipped, 0, 0, 140, 100},
};
constexpr int kBoardCount = int(sizeof kBoards / sizeof kBoards[0]);

std::string boardName(int index) {
    const BenchBoard& d = kBoards[index];
    if (d.kind == Shipped) return "level " + std::to_string(d.level);
    const char* kind = d.kind == Full         ? "full"
                       : d.kind == Deadlocked ? "dead-locked"
                       : d.kind == HalfFull   ? "half-full"
                                              : "every picture once";
    return std::to_string(d.columns) + " x " + std::to_string(d.rows) + " " + kind;
}

// Tile nodes in a container, tag = tile number, as the level page holds them; each node
// carries its tile's data. Cells are found by tag, which walks the children.
class NodeTiles {
  public:
    NodeTiles(const Board& b) : columns_(b.columns()), rows_(b.rows()) {
        container_ = eng::Node::create();
        container_->retain();
        for (int h : b.boardOrder()) {
            tiles_.push_back(b.tile(h));
        }
        for (auto& t : tiles_) {
            eng::Node* n = eng::Node::create();
            n->setUserData(&t);
            container_->addChild(n, t.gnp, t.gnp);
        }
        eng::AutoreleasePool::instance().drain();
    }
    ~NodeTiles() { container_->release(); }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    const BoardTile* tileAt(BoardCell c) const {
        eng::Node* n = container_->getChildByTag(c.y * columns_ + c.x);
        return n ? static_cast<const BoardTile*>(n->getUserData()) : nullptr;
    }
    // The literal check: the free set from a walk over the children, then every pair.
    std::optional<std::pair<int, int>> firstLinkable() const {
        std::vector<BoardCell> free;
        for (eng::Node* n : container_->getChildren()) {
            auto* t = static_cast<const BoardTile*>(n->getUserData());
            if (t->type == BoardTile::kOrdinary && t->status == TileStatus::OnBoard && !t->coverIs(CoverKind::Ice) && !t->coverIs(CoverKind::Freezing) &&
                !t->coverIs(CoverKind::Frozen))
                free.push_back({n->getTag() % columns_, n->getTag() / columns_});
        }
        BasicLinkRule<NodeTiles> rule(*this);
        BasicLinkRule<NodeTiles>::Path scratch;
        for (size_t i = 0; i < free.size(); ++i)
            for (size_t j = i + 1; j < free.size(); ++j)
                if (rule.isLink(free[i], free[j], scratch))
                    return std::pair{free[i].y * columns_ + free[i].x, free[j].y * columns_ + free[j].x};
        return std::nullopt;
    }

  private:
    int columns_, rows_;
    std::vector<BoardTile> tiles_;
    eng::Node* container_ = nullptr;
};

// A full board where no two equal pictures touch and no side of the board shows a picture
// twice, so nothing links: the check tries every pair.
bool fillDeadlocked(Board& b, int pictures, int copies) {
    std::vector<int> left(pictures, copies);
    std::vector<int> ids(b.cellCount(), -1);
    const int cMax = b.columns() - 2, rMax = b.rows() - 2;
    for (int y = 1; y <= rMax; ++y)
        for (int x = 1; x <= cMax; ++x) {
            std::vector<int> options;
            for (int p = 0; p < pictures; ++p) {
                if (left[p] == 0) continue;
                if (ids[b.gnpOf({x - 1, y})] == p || ids[b.gnpOf({x, y - 1})] == p) continue;
                bool clash = false;
                for (int k = 1; k <= cMax && !clash; ++k)
                    clash =
                        (y == 1 && ids[b.gnpOf({k, 1})] == p) || (y == rMax && ids[b.gnpOf({k, rMax})] == p);
                for (int k = 1; k <= rMax && !clash; ++k)
                    clash =
                        (x == 1 && ids[b.gnpOf({1, k})] == p) || (x == cMax && ids[b.gnpOf({cMax, k})] == p);
                if (!clash) options.push_back(p);
            }
            if (options.empty()) return false;
            int p = options[eng::Random::next() % options.size()];
            --left[p];
            ids[b.gnpOf({x, y})] = p;
            BoardTile t;
            t.gnp = b.gnpOf({x, y});
            t.id = p;
            b.place(t);
        }
    return true;
}

Board makeBoard(int columns, int rows, Kind kind) {
    eng::Random::seed(1234 + columns * 100 + rows + kind);
    const int inner = (columns - 2) * (rows - 2);
    if (kind == Deadlocked) {
        for (;;) {
            Board b(columns, rows);
            if (fillDeadlocked(b, inner / 4, 4)) return b;
        }
    }
    // Pictures in fours (or each once), dealt at random; a half-full board loses random pairs.
    std::vector<int> ids;
    for (int k = 0; k < inner; ++k) ids.push_back(kind == EveryPictureOnce ? k : k / 4);
    std::vector<int> cells;
    for (int y = 1; y <= rows - 2; ++y)
        for (int x = 1; x <= columns - 2; ++x) cells.push_back(y * columns + x);
    Board b(columns, rows);
    for (size_t k = 0; k < cells.size(); ++k) {
        size_t pick = eng::Random::next() % (cells.size() - k) + k;
        std::swap(cells[k], cells[pick]);
        if (kind == HalfFull && (ids[k] % 2) == 1) continue;
        BoardTile t;
        t.gnp = cells[k];
        t.id = ids[k];
        b.place(t);
    }
    return b;
}

// A shipped level's board as the level starts (dealt levels with a fixed seed); empty when the
// level document cannot be read.
std::optional<Board> levelBoard(int lv) {
    static const Json::Value doc = [] {
        Json::Value v;
        std::ifstream in(std::string(PAIRBURST_SOURCE_DIR) + "/content/levels/ovix_CN.json");
        Json::CharReaderBuilder reader;
        std::string error;
        if (!in || !Json::parseFromStream(reader, in, &v, &error)) v = Json::Value();
        return v;
    }();
    LevelSetup::Settings s;
    if (!LevelSetup::readSettings(doc, lv, s)) return std::nullopt;
    eng::Random::seed(1000 + lv);
    return LevelSetup::buildBoard(s, LevelSetup::readTiles(doc, lv, s.type == 2), nullptr);
}

// The any-pair scan: the free tiles of each picture listed in column order (a scan down each
// column, left to right), then for each picture its pairs in that order, stopping at the first
// that links. The path test walks out from the first tile in each direction over free cells
// and asks whether the second is in sight from there with at most one more turn. Its lists
// are made once for the board, so a call allocates nothing.
class AnyPairScan {
  public:
    explicit AnyPairScan(const Board& b) : b_(b), columns_(b.columns()), rows_(b.rows()) {
        int maxId = 0;
        std::map<int, int> copies;
        for (int h : b.boardOrder()) {
            maxId = std::max(maxId, b.tile(h).id);
            perPicture_ = std::max(perPicture_, ++copies[b.tile(h).id]);
        }
        count_.assign(maxId + 1, 0);
        cells_.assign(count_.size() * perPicture_, 0);
    }

    bool anyLinkable() {
        std::fill(count_.begin(), count_.end(), 0);
        for (int x = 0; x < columns_; ++x)
            for (int y = 0; y < rows_; ++y) {
                const BoardTile* t = tileAt(x, y);
                if (!t || t->type != BoardTile::kOrdinary || t->status != TileStatus::OnBoard || t->locked() || t->coverIs(CoverKind::Freezing))
                    continue;
                cells_[t->id * perPicture_ + count_[t->id]++] = y * columns_ + x;
            }
        for (size_t p = 0; p < count_.size(); ++p) {
            const int* cells = &cells_[p * perPicture_];
            for (int i = 0; i < count_[p]; ++i)
                for (int j = i + 1; j < count_[p]; ++j)
                    if (canConnect(cells[i] % columns_, cells[i] / columns_, cells[j] % columns_,
                                   cells[j] / columns_))
                        return true;
        }
        return false;
    }

  private:
    const BoardTile* tileAt(int x, int y) const {
        int h = b_.handleAt(y * columns_ + x);
        return h < 0 ? nullptr : &b_.tile(h);
    }
    bool free(int x, int y) const {
        if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return false;
        const BoardTile* t = tileAt(x, y);
        return !t || t->status == TileStatus::Removing;
    }
    // Every cell strictly between two cells of one row or column is free.
    bool clearBetween(int x1, int y1, int x2, int y2) const {
        if (x1 == x2) {
            for (int y = std::min(y1, y2) + 1; y < std::max(y1, y2); ++y)
                if (!free(x1, y)) return false;
            return true;
        }
        for (int x = std::min(x1, x2) + 1; x < std::max(x1, x2); ++x)
            if (!free(x, y1)) return false;
        return true;
    }
    // From (x1, y1) to the tile at (x2, y2) straight, or with one turn at a free corner.
    bool inSight(int x1, int y1, int x2, int y2) const {
        if ((x1 == x2 || y1 == y2) && clearBetween(x1, y1, x2, y2)) return true;
        if (x1 != x2 && y1 != y2) {
            if (free(x1, y2) && clearBetween(x1, y1, x1, y2) && clearBetween(x1, y2, x2, y2)) return true;
            if (free(x2, y1) && clearBetween(x1, y1, x2, y1) && clearBetween(x2, y1, x2, y2)) return true;
        }
        return false;
    }
    bool canConnect(int x1, int y1, int x2, int y2) const {
        if (inSight(x1, y1, x2, y2)) return true;
        static const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d)
            for (int x = x1 + dx[d], y = y1 + dy[d]; free(x, y); x += dx[d], y += dy[d])
                if (inSight(x, y, x2, y2)) return true;
        return false;
    }

    const Board& b_;
    int columns_, rows_;
    int perPicture_ = 0;
    std::vector<int> count_;  // free tiles of each picture
    std::vector<int> cells_;  // their cells, perPicture_ slots per picture
};

std::optional<std::pair<int, int>> fastAnswer(const Board& b) {
    auto pair = BoardSearch::firstLinkableFast(b, BoardSearch::Among::Free);
    if (!pair) return std::nullopt;
    return std::pair{b.tile(pair->first).gnp, b.tile(pair->second).gnp};
}

// The board of the benchmark's argument; false (and the benchmark skipped) when a shipped
// level is missing.
bool boardFor(benchmark::State& state, Board& out) {
    const BenchBoard& d = kBoards[state.range(0)];
    if (d.kind != Shipped) {
        out = makeBoard(d.columns, d.rows, d.kind);
        return true;
    }
    auto level = levelBoard(d.level);
    if (!level) {
        state.SkipWithError("the level document has no such level");
        return false;
    }
    out = std::move(*level);
    return true;
}

void BM_BoardCheck_Literal(benchmark::State& state) {
    Board b;
    if (!boardFor(state, b)) return;
    NodeTiles nodes(b);
    if (nodes.firstLinkable() != fastAnswer(b))
        state.SkipWithError("the literal and the fast check disagree");
    for (auto _ : state) benchmark::DoNotOptimize(nodes.firstLinkable());
}

void BM_BoardCheck_AnyPair(benchmark::State& state) {
    Board b;
    if (!boardFor(state, b)) return;
    AnyPairScan scan(b);
    if (scan.anyLinkable() != fastAnswer(b).has_value())
        state.SkipWithError("the any-pair scan and the fast check disagree");
    const long before = g_allocations;
    for (auto _ : state) benchmark::DoNotOptimize(scan.anyLinkable());
    state.counters["allocs"] =
        benchmark::Counter(double(g_allocations - before), benchmark::Counter::kAvgIterations);
}

void BM_BoardCheck_Peer(benchmark::State& state) {
    Board b;
    if (!boardFor(state, b)) return;
    DesktopPeerCheck peer(b);
    // Its four listed copies may hide the only linking pairs; nowhere else may it differ.
    const bool found = peer.firstLinkable().has_value(), fast = fastAnswer(b).has_value();
    if (found != fast && !(fast && DesktopPeerCheck::mostFreeCopies(b) > DesktopPeerCheck::kCopies))
        state.SkipWithError("the peer method and the fast check disagree");
    const long before = g_allocations;
    for (auto _ : state) benchmark::DoNotOptimize(peer.firstLinkable());
    state.counters["allocs"] =
        benchmark::Counter(double(g_allocations - before), benchmark::Counter::kAvgIterations);
}

// The call the level page makes after a removal.
void BM_BoardCheck_Fast(benchmark::State& state) {
    Board b;
    if (!boardFor(state, b)) return;
    benchmark::DoNotOptimize(
        BoardSearch::firstLinkableFast(b, BoardSearch::Among::Free));  // grows its scratch
    const long before = g_allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(BoardSearch::firstLinkableFast(b, BoardSearch::Among::Free));
    state.counters["allocs"] =
        benchmark::Counter(double(g_allocations - before), benchmark::Counter::kAvgIterations);
}

void boards(benchmark::internal::Benchmark* bm) {
    bm->ArgNames({"board"});
    for (int k = 0; k < kBoardCount; ++k) bm->Args({k});
}

BENCHMARK(BM_BoardCheck_Literal)->Apply(boards)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BoardCheck_AnyPair)->Apply(boards)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BoardCheck_Peer)->Apply(boards)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_BoardCheck_Fast)->Apply(boards)->Unit(benchmark::kNanosecond);

// The asset folder: PAIRBURST_ASSETS, else the build's beside the bench programs; "" when
// neither holds the tile pictures.
std::string assetFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> candidates;
    if (const char* named = std::getenv("PAIRBURST_ASSETS"); named && *named) candidates.emplace_back(named);
    candidates.push_back(fs::read_symlink("/proc/self/exe", ec).parent_path() / ".." / "assets");
    for (const fs::path& dir : candidates)
        if (fs::is_regular_file(dir / "sprite" / "1.png", ec)) return fs::weakly_canonical(dir, ec).string();
    return "";
}

// One frame of the level page (update and draw submission) with 150 tiles and a bolt and
// effects always running, on the null renderer, the tiles carrying their real pictures. Without
// an asset folder the frame is not timed: it would draw nothing and log every missing file.
void BM_LevelFrame(benchmark::State& state) {
    const std::string assets = assetFolder();
    if (assets.empty()) {
        state.SkipWithError(
            "no asset folder with the tile pictures: build the assets or set PAIRBURST_ASSETS");
        return;
    }
    eng::FileUtils::getInstance()->addSearchPath(assets + "/", true);
    CEncrpyDecrpyMgr::installAssetDecoder();
    eng::AudioEngine::useDummyDevice();
    std::string content = "{";
    int n = 0;
    for (int y = 1; y <= 15; ++y)
        for (int x = 1; x <= 10; ++x) {
            int id = 1 + (n / 2) % 30;
            content += (n ? ", " : "") + std::string("\"(") + std::to_string(x) + "," + std::to_string(y) +
                       ")\": {\"image\": \"" + std::to_string(id) + ".png\", \"id\": " + std::to_string(id) +
                       ", \"type\": 10}";
            ++n;
        }
    content += "}";
    std::string doc = R"J({"link": {"info": {"contentID": [1], "1": {"type": 0, "time": 90, "startime1": 10,
        "startime2": 20, "startime3": 30, "grid": {"gpX": 12, "gpY": 17, "width": 50.0, "height": 55.5,
        "gcpY": 900.0, "scale": 0.7}}}, "content": {"1": )J" +
                      content + "}}}";
    GlobalData::Instance()->readGameJsonData(doc);
    RunState::current().level = 1;
    eng::NullRenderer renderer;
    auto* director = eng::Director::getInstance();
    director->setRenderer(&renderer);
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    scene->addChild(GameLayer::create());
    for (int i = 0; i < 3; ++i) director->mainLoop();
    int frame = 0;
    auto* nc = eng::NotificationCenter::getInstance();
    for (auto _ : state) {
        if (frame++ % 30 == 0) {
            auto* keys = eng::Array::create();
            for (const char* p : {"(100.0,200.0)", "(100.0,600.0)", "(500.0,600.0)", "(500.0,300.0)"})
                keys->addObject(eng::String::create(p));
            nc->postNotification(Msg::KeyPointMsg, keys);
            auto* effect = eng::Dictionary::create();
            effect->setObject(eng::Integer::create(0), "type");
            effect->setObject(eng::Integer::create(30), "gnp");
            nc->postNotification(Msg::EffectMsg, effect);
        }
        director->mainLoop();
    }
    eng::Director::purge();
    eng::AutoreleasePool::instance().drain();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

// After the usual table: nanoseconds per board for every check, the ratios, and each budget
// with its verdict. With --benchmark_repetitions the means are used; a benchmark that was
// skipped has no verdict.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (!benchreport::judged(r)) continue;
            const std::string& family = r.run_name.function_name;
            if (r.error_occurred) {
                skipped_[r.run_name.args.empty() ? family : family + "/" + r.run_name.args] = r.error_message;
                continue;
            }
            const double ns = r.GetAdjustedRealTime() * nanosecondsPer(r.time_unit);
            if (family == "BM_LevelFrame") {
                frameMicros_ = ns / 1000;
            } else {
                times_[r.run_name.args][family] = ns;
                if (auto a = r.counters.find("allocs"); a != r.counters.end())
                    allocs_[family] = std::max(allocs_[family], double(a->second));
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [what, why] : skipped_) std::printf("skipped %s: %s\n", what.c_str(), why.c_str());
        if (!times_.empty()) board();
        if (frameMicros_ > 0) {
            const double share = frameMicros_ / 16667.0 * 100.0;
            std::printf("level frame %.1f us = %.2f %% of the 16.7 ms frame  (budget < 5 %%: %s)\n",
                        frameMicros_, share, share < 5 ? "met" : "MISSED");
        }
    }

  private:
    static double nanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond:
                return 1e9;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kMicrosecond:
                return 1e3;
            default:
                return 1;
        }
    }
    static const char* verdict(bool met) { return met ? "met" : "MISSED"; }

    void board() {
        struct Row {
            int board = 0;
            double literal = 0, any = 0, peer = 0, fast = 0;
        };
        std::vector<Row> table;
        for (const auto& [args, t] : times_) {
            Row r;
            if (std::sscanf(args.c_str(), "board:%d", &r.board) != 1 || r.board < 0 || r.board >= kBoardCount)
                continue;
            auto at = [&t](const char* family) {
                auto it = t.find(family);
                return it == t.end() ? 0.0 : it->second;
            };
            r.literal = at("BM_BoardCheck_Literal");
            r.any = at("BM_BoardCheck_AnyPair");
            r.peer = at("BM_BoardCheck_Peer");
            r.fast = at("BM_BoardCheck_Fast");
            table.push_back(r);
        }
        std::sort(table.begin(), table.end(), [](const Row& a, const Row& b) { return a.board < b.board; });
        auto ratio = [](double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; };
        std::printf(
            "\nboard check, ns per board          literal   any-pair       peer       fast  peer/fast"
            "  literal/fast  any-pair/fast\n");
        std::vector<std::string> lines;
        for (const Row& r : table) {
            const BenchBoard& d = kBoards[r.board];
            const std::string name = boardName(r.board);
            std::printf("  %-28s %10.0f %10.0f %10.0f %10.1f %10.2f %13.1f %14.1f\n", name.c_str(), r.literal,
                        r.any, r.peer, r.fast, ratio(r.peer, r.fast), ratio(r.literal, r.fast),
                        ratio(r.any, r.fast));
            if (r.fast <= 0) continue;
            char budget[64];
            if (r.peer > 0) lines.push_back(name + ": fast at least as fast as the peer (" + verdict(r.fast <= r.peer) + ")");
            if (r.literal > 0)
                lines.push_back(name + ": fast beats literal (" + verdict(r.literal > r.fast) + ")");
            if (r.any > 0) lines.push_back(name + ": fast beats any-pair (" + verdict(r.any > r.fast) + ")");
            if (d.kind != Shipped && d.columns == 14 && d.rows == 18 && (d.kind == Full || d.kind == Deadlocked) &&
                r.literal > 0)
                lines.push_back(name + ": literal/fast >= 20 (" + verdict(ratio(r.literal, r.fast) >= 20) + ")");
            if (d.budgetNs > 0) {
                std::snprintf(budget, sizeof budget, ": fast <= %.0f ns (", d.budgetNs);
                lines.push_back(name + budget + verdict(r.fast <= d.budgetNs) + ")");
            }
        }
        for (const auto& [family, n] : allocs_)
            lines.push_back(family.substr(3) + ": " + std::to_string(std::lround(n)) +
                            " allocations per call (budget 0: " + verdict(n == 0) + ")");
        for (const std::string& line : lines) std::printf("  %s\n", line.c_str());
    }

    std::map<std::string, std::map<std::string, double>> times_;  // args -> family -> ns
    std::map<std::string, double> allocs_;
    std::map<std::string, std::string> skipped_;
    double frameMicros_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
