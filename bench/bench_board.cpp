// The board check ("can any pair still be linked, and which first?") on full boards: the
// literal all-pairs search over tile nodes found by tag, against the cell-indexed reach scan.
// Both must give the same pair; the budget is a speed ratio of at least 20.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/MsgNames.h"
#include "game/board/GameLayer.h"
#include "engine/storage/FileUtils.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/GlobalData.h"
#include "engine/base/Random.h"
#include "engine/scene/Node.h"
#include "game/board/BoardSearch.h"
#include "game/board/LinkRule.h"

namespace {

enum Kind { Full = 0, Deadlocked = 1, HalfFull = 2 };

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
            if (t->type == BoardTile::kOrdinary && t->status == 0 && !t->coverIs(101) && !t->coverIs(104) &&
                !t->coverIs(105))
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
                    clash = (y == 1 && ids[b.gnpOf({k, 1})] == p) || (y == rMax && ids[b.gnpOf({k, rMax})] == p);
                for (int k = 1; k <= rMax && !clash; ++k)
                    clash = (x == 1 && ids[b.gnpOf({1, k})] == p) || (x == cMax && ids[b.gnpOf({cMax, k})] == p);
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
    // Pictures in pairs, dealt at random; a half-full board loses random pairs.
    std::vector<int> ids;
    for (int k = 0; k < inner; ++k) ids.push_back(k / 4);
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

std::optional<std::pair<int, int>> fastAnswer(const Board& b) {
    auto pair = BoardSearch::firstLinkableFast(b, BoardSearch::freeSet(b));
    if (!pair) return std::nullopt;
    return std::pair{b.tile(pair->first).gnp, b.tile(pair->second).gnp};
}

void BM_BoardCheck_Literal(benchmark::State& state) {
    Board b = makeBoard(int(state.range(0)), int(state.range(1)), Kind(state.range(2)));
    NodeTiles nodes(b);
    if (nodes.firstLinkable() != fastAnswer(b)) state.SkipWithError("the two checks disagree");
    for (auto _ : state) benchmark::DoNotOptimize(nodes.firstLinkable());
}

void BM_BoardCheck_Fast(benchmark::State& state) {
    Board b = makeBoard(int(state.range(0)), int(state.range(1)), Kind(state.range(2)));
    for (auto _ : state) {
        auto free = BoardSearch::freeSet(b);
        benchmark::DoNotOptimize(BoardSearch::firstLinkableFast(b, free));
    }
}

void boards(benchmark::internal::Benchmark* bm) {
    bm->ArgNames({"columns", "rows", "kind"});
    bm->Args({8, 10, Full})->Args({14, 18, Full})->Args({14, 18, HalfFull})->Args({14, 18, Deadlocked});
}

BENCHMARK(BM_BoardCheck_Literal)->Apply(boards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardCheck_Fast)->Apply(boards)->Unit(benchmark::kMicrosecond);

// One frame of the level page (update and draw submission) with 150 tiles and a bolt and
// effects always running, on the null renderer. With PAIRBURST_ASSETS naming the asset folder
// the tiles carry their real textures.
void BM_LevelFrame(benchmark::State& state) {
    if (const char* assets = std::getenv("PAIRBURST_ASSETS")) {
        eng::FileUtils::getInstance()->addSearchPath(std::string(assets) + "/", true);
        CEncrpyDecrpyMgr::installAssetDecoder();
    }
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
        "gcpY": 900.0, "scale": 0.7}}}, "content": {"1": )J" + content + "}}}";
    GlobalData::Instance()->readGameJsonData(doc);
    GlobalData::Instance()->setLv(1);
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

// Prints literal / fast per board after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            std::string name = r.benchmark_name();
            auto slash = name.find('/');
            std::string family = name.substr(0, slash), args = slash == std::string::npos ? "" : name.substr(slash);
            if (family == "BM_LevelFrame") {
                frameMicros_ = r.GetAdjustedRealTime();
                continue;
            }
            (family == "BM_BoardCheck_Literal" ? literal_ : fast_)[args] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (frameMicros_ > 0) {
            double share = frameMicros_ / 16667.0 * 100.0;
            std::printf("level frame %.1f us = %.2f %% of the 16.7 ms frame  (budget < 5 %%: %s)\n", frameMicros_,
                        share, share < 5 ? "met" : "MISSED");
        }
        for (auto& [args, lit] : literal_) {
            if (!fast_.count(args) || fast_[args] <= 0) continue;
            double ratio = lit / fast_[args];
            // The budget holds on the full 14 x 18 boards; the others are shown for reference.
            bool budgeted = args.find("columns:14/rows:18") != std::string::npos &&
                            args.find("kind:" + std::to_string(HalfFull)) == std::string::npos;
            std::printf("ratio %-40s literal/fast = %7.1f  %s\n", args.c_str(), ratio,
                        !budgeted ? "(reference)" : ratio >= 20 ? "(budget >= 20: met)" : "(budget >= 20: MISSED)");
        }
    }

private:
    std::map<std::string, double> literal_, fast_;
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
