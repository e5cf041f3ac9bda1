// Data store costs: the start-up load of the shipped configuration and regular levels (part of
// the 0.3 s start-up budget), one save write (styled text, encode, atomic write with backup),
// and the byte cipher's throughput.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/Data.h"
#include "game/data/DocSchema.h"
#include "game/data/GlobalData.h"
#include "game/data/Uncompress.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Folder {
    std::string root;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "pairburst-bench-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        // mkdtemp writes the chosen name over the XXXXXX, so it needs a writable, null-terminated
        // buffer instead of the string's constant text.
        root = mkdtemp(buf.data());
        fs::create_directories(root + "/assets/game");
        // Two parents up from this source file is the folder that holds bench and content. The
        // path is the one the compiler was given, so the sources must still be there when the
        // bench runs.
        const std::string content = fs::path(__FILE__).parent_path().parent_path().string() + "/content/";
        for (auto [from, to] : {std::pair{"config.json", "game/config.json"}, {"levels/ovix_CN.json", "game/ovix_CN.json"}}) {
            std::vector<uint8_t> plain = readFile(content + from);
            std::vector<uint8_t> packed = Uncompress::compressData(plain.data(), plain.size());
            // The unnamed stream closes at the end of this statement, so the packed file is
            // complete before a load reads it.
            std::ofstream(root + "/assets/" + to, std::ios::binary)
                .write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
        }
        // Log output is dropped so that printing does not count in the timings.
        eng::setLogSink([](const char*) {});
        eng::FileUtils::getInstance()->setSearchPaths({root + "/assets"});
        eng::FileUtils::getInstance()->setWritablePath(root + "/save");
    }
    ~Folder() {
        GlobalData::Clean();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        fs::remove_all(root, ec);
    }
};

// Built on the first call and shared by the load and save benches, so repeated runs do not pack
// the files again. It is removed at program exit.
Folder& folder() {
    static Folder f;
    return f;
}

void BM_StartupLoad(benchmark::State& state) {
    folder();
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();  // tearing down the last run is no part of start-up
        GlobalData::Clean();
        eng::AutoreleasePool::instance().drain();
        state.ResumeTiming();
        // A second clock feeds the counter below. It starts after ResumeTiming, so the teardown is
        // in neither figure. The counter is a fraction, not a percentage: a mean load of 0.015 s
        // gives 0.015 / 0.3 = 0.05.
        auto t0 = std::chrono::steady_clock::now();
        GlobalData* g = GlobalData::Instance();
        g->setGameDataFileName(DocSchema::kRegularLevelFile);
        g->readGameJsonData();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    // Fraction of the 0.3 s start-up budget this load takes.
    state.counters["share_of_startup_budget"] = total / static_cast<double>(state.iterations()) / 0.3;
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond);

void BM_SaveWrite(benchmark::State& state) {
    folder();
    GlobalData* g = GlobalData::Instance();
    int coin = 0;
    for (auto _ : state) {
        Json::Value v = g->getDataJsonValue();
        // A new coin value each time makes every save differ from the one before.
        v["items"]["coin"] = ++coin;
        g->saveDataToDisk(Data::styledText(v));
        // Flushing inside the loop charges any write still pending to the iteration that asked for
        // it.
        g->flush();
        eng::AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_SaveWrite)->Unit(benchmark::kMillisecond);

void BM_Encode(benchmark::State& state) {
    std::vector<unsigned char> buf(1 << 20, 'x');
    for (auto _ : state) {
        // The 1 MiB buffer is not refilled between passes, so whatever one pass leaves in it is
        // the input of the next.
        CEncrpyDecrpyMgr::EncrpyData(buf.data(), buf.size());
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buf.size()));
}
BENCHMARK(BM_Encode);

}  // namespace

BENCHMARK_MAIN();
